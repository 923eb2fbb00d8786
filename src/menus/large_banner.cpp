/*
 * Forwards each call to AdsManager::Instance and tests it anew every time, so callers need no
 * check of their own.
 */
#include "menus/large_banner.h"

#include "monetization/ads_manager.h"

namespace furrow {

void ShowLargeBanner() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowLargeBanner();
    }
}

void HideLargeBanner() {
    if (AdsManager::Instance) {
        AdsManager::Instance->HideLargeBanner();
    }
}

}  // namespace furrow
