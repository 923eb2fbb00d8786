# The Debian package of the install rules in packaging/: `make package` writes
# build/release/furrow_<version>_<arch>.deb. Its Depends come from the libraries the game links
# (dpkg-shlibdeps) plus what it opens at run time without linking: OpenGL through libepoxy, and the
# DejaVu fonts of the UI.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME furrow)
set(CPACK_PACKAGE_VENDOR "The Furrow developers")
set(CPACK_PACKAGE_CONTACT "The Furrow developers <furrow@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D tractor game of farm work and parking")
# Lines of at most 79 characters once dpkg indents them.
set(CPACK_PACKAGE_DESCRIPTION [[
Furrow is a single-player 3D tractor game. A career of twenty farm levels
(harvest wheat and cotton, pick pumpkins, sow seeds, fill sand and water
spots, deliver loads, collect bonus coins, refuel and, at the end, buy a
house) and a parking mode of twenty levels pay cash, stars and the next
level. The cash buys better tractors in a garage of six; a daily-reward
calendar pays for coming back. Play with the mouse, the keyboard or a game
controller.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "${FURROW_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
