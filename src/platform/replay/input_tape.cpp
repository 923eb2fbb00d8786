/*
 * Records a game's input as a stream of tagged records and feeds it back in the same order. While
 * recording, Vehicle, Walk, NotePress and Animate append to out_, and MarkFrame puts the frame's
 * length before its first record. While playing, PlayFrame reads a frame record and ticks the
 * engine; Vehicle, Walk and Animate then read on from cursor_. Records hold only changes, so both
 * sides carry the last values. The game must ask in the recorded order, and the first mismatch
 * sets fault_, which halts the replay. Load must precede Begin, which otherwise starts a
 * recording.
 */
#include "platform/replay/input_tape.h"

#include <bit>
#include <cmath>

#include "platform/engine.h"
#include "platform/replay/byte_reader.h"
#include "platform/replay/byte_writer.h"
#include "platform/replay/replay_format_error.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/selectable.h"

namespace furrow {

namespace {

// Record tags. A frame's length: the same as the last frame's, whole microseconds, or the exact
// double. A vehicle or walk record carries only the values that changed since the last one of its
// kind (the low bits say which), each as its float.
constexpr std::uint8_t kFrameSame = 0x01;
constexpr std::uint8_t kFrameMicros = 0x02;
constexpr std::uint8_t kFrameExact = 0x03;
// The low bits of this tag and of kWalk must stay free, because the mask of changed values is
// or'ed into them: a new throttle and steer give 0x10 | 0x05 = 0x15.
constexpr std::uint8_t kVehicle = 0x10;
constexpr std::uint8_t kVehicleMask = 0x07;
constexpr std::uint8_t kWalk = 0x20;
constexpr std::uint8_t kWalkMask = 0x03;
constexpr std::uint8_t kPressInFrame = 0x30;
constexpr std::uint8_t kPressBetween = 0x31;
constexpr std::uint8_t kAppResume = 0x40;
constexpr std::uint8_t kAppPause = 0x41;
// Object paths longer than this are not a scene's.
constexpr std::size_t kMaxPath = 4096;
// At 60 frames per second this is about 580 years; it also keeps the count well inside a signed
// 64-bit integer.
constexpr std::int64_t kMaxFrames = std::int64_t{1} << 40;

// Relies on the three frame tags being consecutive.
bool IsFrame(std::uint8_t tag) {
    return tag >= kFrameSame && tag <= kFrameExact;
}

// Strips the value mask, so that 0x10 and 0x15 are both kVehicle, and maps the frame tags to
// kFrameSame. Other bytes come back as they are, so an unknown one such as 0x18 reaches the
// default case in KindName and Check.
std::uint8_t Family(std::uint8_t tag) {
    if (IsFrame(tag)) {
        return kFrameSame;
    }
    if ((tag & ~kVehicleMask) == kVehicle) {
        return kVehicle;
    }
    if ((tag & ~kWalkMask) == kWalk) {
        return kWalk;
    }
    return tag;
}

const char* KindName(std::uint8_t tag) {
    switch (Family(tag)) {
        case kFrameSame:
            return "a frame";
        case kVehicle:
            return "vehicle input";
        case kWalk:
            return "a walk";
        case kPressInFrame:
        case kPressBetween:
            return "a press";
        case kAppPause:
        case kAppResume:
            return "a pause of the application";
        default:
            return "an unknown record";
    }
}

// Expects a frame tag, with the reader just behind it. A repeated length reads no bytes;
// microseconds are divided by 1e6 just as MarkFrame tested them, which gives back the same double.
double ReadDelta(ByteReader& in, std::uint8_t tag, double last) {
    switch (tag) {
        case kFrameSame:
            return last;
        case kFrameMicros:
            return static_cast<double>(in.Varint("frame length")) / 1e6;
        default:
            return in.F64("frame length");
    }
}

}  // namespace

// Read takes the fields in this same order, so the two must change together. The byte count in
// front of the records tells it where they end.
void Tape::Write(ByteWriter& out) const {
    out.F64(start.time);
    out.F64(start.unscaledTime);
    out.F32(start.timeScale);
    out.I64(start.frameCount);
    out.F64(start.physicsBacklog);
    out.Varint(static_cast<std::uint64_t>(frames));
    out.Varint(records.size());
    out.Raw(records);
}

Tape Tape::Read(ByteReader& in) {
    Tape tape;
    tape.start.time = in.F64("tape start time");
    tape.start.unscaledTime = in.F64("tape start real time");
    tape.start.timeScale = in.F32("tape start time scale");
    tape.start.frameCount = in.I64("tape start frame");
    tape.start.physicsBacklog = in.F64("tape start physics backlog");
    const std::size_t framesAt = in.Offset();
    const std::uint64_t frames = in.Varint("tape frames");
    if (frames > static_cast<std::uint64_t>(kMaxFrames)) {
        throw ReplayFormatError(framesAt, "tape frames", std::to_string(frames) + " frames is no recording");
    }
    const std::size_t lengthAt = in.Offset();
    const std::uint64_t length = in.Varint("tape length");
    // Compared as 64-bit values before the cast to size_t, which could cut a large length short.
    if (length > in.Left()) {
        throw ReplayFormatError(lengthAt, "tape length",
                                std::to_string(length) + " bytes of records, but the file has " +
                                    std::to_string(in.Left()) + " left");
    }
    const std::size_t recordsAt = in.Offset();
    const auto records = in.Raw("tape records", static_cast<std::size_t>(length));
    const std::int64_t counted = InputTape::Check(records, recordsAt);
    if (counted != static_cast<std::int64_t>(frames)) {
        throw ReplayFormatError(
            framesAt, "tape frames",
            std::to_string(frames) + " frames announced, " + std::to_string(counted) + " recorded");
    }
    // Raw gave a view into the reader's bytes; the tape needs its own copy to outlive them.
    tape.records.assign(records.begin(), records.end());
    tape.frames = counted;
    return tape;
}

// Uses up a loaded tape and starts a replay, or starts a recording when there is none. The last
// values are reset for both, because the first records are changes against these same defaults.
void InputTape::Begin() {
    Time& time = engine_.GetTime();
    // -1 matches no frame length, so the first frame is written with its length and not as
    // kFrameSame, which Check refuses there.
    lastDelta_ = -1;
    lastVehicle_ = {};
    lastWalk_ = Vec2(0);
    frameEnded_ = true;
    if (loaded_) {
        playing_ = std::move(*loaded_);
        loaded_.reset();
        // The clock and the physics backlog go back to where the recording began, so that the
        // ticks start from the same state.
        time.time = playing_.start.time;
        time.unscaledTime = playing_.start.unscaledTime;
        time.timeScale = playing_.start.timeScale;
        time.frameCount = playing_.start.frameCount;
        engine_.SetPhysicsBacklog(playing_.start.physicsBacklog);
        cursor_ = 0;
        framesPlayed_ = 0;
        fault_.clear();
        frame_ = time.frameCount;
        mode_ = Mode::Playing;
        return;
    }
    out_.clear();
    start_ =
        TapeStart{time.time, time.unscaledTime, time.timeScale, time.frameCount, engine_.PhysicsBacklog()};
    frames_ = 0;
    // MarkFrame writes a frame once the count differs from this value, so the frame current at
    // Begin gets no record.
    frame_ = time.frameCount;
    mode_ = Mode::Recording;
}

// Hands over the recording and goes idle; in any other mode it changes nothing and returns
// nullopt.
std::optional<Tape> InputTape::Finish() {
    if (mode_ != Mode::Recording) {
        return std::nullopt;
    }
    mode_ = Mode::Idle;
    Tape tape;
    tape.start = start_;
    tape.records = std::move(out_);
    tape.frames = frames_;
    out_.clear();
    return tape;
}

void InputTape::Load(Tape tape) {
    loaded_ = std::move(tape);
}

// Also drops a tape that was loaded but not begun. An existing fault_ is left as it is.
void InputTape::Stop() {
    mode_ = Mode::Idle;
    loaded_.reset();
    out_.clear();
}

// Plays up to and including one frame: presses and application pauses ahead of it are carried out
// first, then the engine is ticked. Returns false at the end of the tape, on a fault or when no
// replay is running; records behind the last frame are still played by the call that finds no
// further frame.
bool InputTape::PlayFrame() {
    while (mode_ == Mode::Playing && fault_.empty() && cursor_ < playing_.records.size()) {
        const std::uint8_t tag = PeekTag();
        if (tag == kPressBetween) {
            PlayPresses(kPressBetween);
        } else if (tag == kAppPause || tag == kAppResume) {
            ++cursor_;
            engine_.SetAppPaused(tag == kAppPause);
        } else if (IsFrame(tag)) {
            ByteReader in(std::span(playing_.records).subspan(cursor_ + 1));
            const double delta = ReadDelta(in, tag, lastDelta_);
            // Moved past the frame record before Tick, because calls made during the tick read on
            // from here.
            cursor_ += 1 + in.Offset();
            lastDelta_ = delta;
            frameEnded_ = false;
            engine_.Tick(delta);
            ++framesPlayed_;
            return fault_.empty();
        } else {
            Fail(std::string("the game is between frames where the tape has ") + KindName(tag));
        }
    }
    return false;
}

// Recording stores the values that changed and returns the input untouched; playing returns the
// recorded input in its place. A call without any change still writes its tag, so that the replay
// can match call for call.
VehicleInput InputTape::Vehicle(const VehicleInput& applied) {
    if (mode_ == Mode::Recording) {
        MarkFrame();
        const float now[] = {applied.throttle, applied.brake, applied.steer};
        const float last[] = {lastVehicle_.throttle, lastVehicle_.brake, lastVehicle_.steer};
        std::uint8_t mask = 0;
        for (int i = 0; i < 3; ++i) {
            // Compared by their bits: -0 and a NaN are played back as they were.
            if (std::bit_cast<std::uint32_t>(now[i]) != std::bit_cast<std::uint32_t>(last[i])) {
                mask |= static_cast<std::uint8_t>(1 << i);
            }
        }
        ByteWriter record;
        record.U8(kVehicle | mask);
        for (int i = 0; i < 3; ++i) {
            if ((mask & (1 << i)) != 0) {
                record.F32(now[i]);
            }
        }
        out_.insert(out_.end(), record.Bytes().begin(), record.Bytes().end());
        lastVehicle_ = applied;
        return applied;
    }
    // Neutral input is returned here before Expect can report the missing record as a fault.
    if (PlayedOut()) {
        return VehicleInput{};
    }
    // When idle or after a fault, the live input passes through.
    if (mode_ != Mode::Playing || !Expect(kVehicle, "vehicle input")) {
        return applied;
    }
    ByteReader in(std::span(playing_.records).subspan(cursor_));
    const std::uint8_t mask = in.U8("record tag") & kVehicleMask;
    // Values outside the mask keep what the last vehicle record left: tag 0x15 reads throttle and
    // steer, eight bytes, and repeats the brake.
    float* values[] = {&lastVehicle_.throttle, &lastVehicle_.brake, &lastVehicle_.steer};
    for (int i = 0; i < 3; ++i) {
        if ((mask & (1 << i)) != 0) {
            *values[i] = in.F32("vehicle input");
        }
    }
    cursor_ += in.Offset();
    return lastVehicle_;
}

// Works as Vehicle does, on two axes: x and z are stored, with z kept in lastWalk_.y, and a replay
// returns 0 for y.
Vec3 InputTape::Walk(Vec3 direction) {
    if (mode_ == Mode::Recording) {
        MarkFrame();
        const float now[] = {direction.x, direction.z};
        const float last[] = {lastWalk_.x, lastWalk_.y};
        std::uint8_t mask = 0;
        for (int i = 0; i < 2; ++i) {
            if (std::bit_cast<std::uint32_t>(now[i]) != std::bit_cast<std::uint32_t>(last[i])) {
                mask |= static_cast<std::uint8_t>(1 << i);
            }
        }
        ByteWriter record;
        record.U8(kWalk | mask);
        for (int i = 0; i < 2; ++i) {
            if ((mask & (1 << i)) != 0) {
                record.F32(now[i]);
            }
        }
        out_.insert(out_.end(), record.Bytes().begin(), record.Bytes().end());
        lastWalk_ = Vec2(direction.x, direction.z);
        return direction;
    }
    if (PlayedOut()) {
        return Vec3(0);
    }
    if (mode_ != Mode::Playing || !Expect(kWalk, "a walk")) {
        return direction;
    }
    ByteReader in(std::span(playing_.records).subspan(cursor_));
    const std::uint8_t mask = in.U8("record tag") & kWalkMask;
    if ((mask & 1) != 0) {
        lastWalk_.x = in.F32("walk");
    }
    if ((mask & 2) != 0) {
        lastWalk_.y = in.F32("walk");
    }
    cursor_ += in.Offset();
    return Vec3(lastWalk_.x, 0, lastWalk_.y);
}

void InputTape::NotePress(const Selectable& pressed) {
    if (mode_ != Mode::Recording) {
        return;
    }
    // What outlives the level (an ad's close button, the loader's popup) plays no part in it, and a
    // replay, which plays without them, has nothing to press.
    const SceneObject* top = &pressed.Object();
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    if (top->KeptAcrossLoads()) {
        return;
    }
    // The press may be the first thing noted in a new frame. Without the mark, frameEnded_ could
    // still be true from the frame before, and the press would be tagged as between frames.
    if (engine_.GetTime().frameCount != frame_) {
        MarkFrame();
    }
    ByteWriter record;
    record.U8(frameEnded_ ? kPressBetween : kPressInFrame);
    record.Text(pressed.Object().Path());
    out_.insert(out_.end(), record.Bytes().begin(), record.Bytes().end());
}

// While recording, this gives a frame its record even if the game asked for no input in it. While
// playing, it is the point at which the presses made within the frame are carried out.
void InputTape::Animate(const Time& /*time*/) {
    if (mode_ == Mode::Recording) {
        MarkFrame();
    } else if (mode_ == Mode::Playing && fault_.empty()) {
        PlayPresses(kPressInFrame);
    }
}

// From here until the next frame is marked, a press counts as between frames, and PlayFrame plays
// it ahead of the next tick.
void InputTape::EndOfFrame() {
    frameEnded_ = true;
}

// The tag is the whole record. No frame is marked for it, and on playback only PlayFrame accepts
// it, between frames.
void InputTape::AppPause(bool paused) {
    if (mode_ == Mode::Recording) {
        out_.push_back(paused ? kAppPause : kAppResume);
    }
}

// Walks the records without playing them and returns the number of frames. It covers tags, field
// sizes and frame lengths; whether the order suits the game shows only in playback.
std::int64_t InputTape::Check(std::span<const std::uint8_t> records, std::size_t fileOffset) {
    ByteReader in(records);
    std::int64_t frames = 0;
    double last = -1;
    try {
        while (!in.AtEnd()) {
            const std::size_t at = in.Offset();
            const std::uint8_t tag = in.U8("record tag");
            switch (Family(tag)) {
                case kFrameSame: {
                    if (tag == kFrameSame && last < 0) {
                        throw ReplayFormatError(at, "record tag",
                                                "a frame as long as the last, before any frame");
                    }
                    last = ReadDelta(in, tag, last);
                    // Written as a negated range so that a NaN, which fails both comparisons, is
                    // refused too.
                    if (!(last >= 0 && last <= Time::maximumDeltaTime)) {
                        throw ReplayFormatError(at, "frame length",
                                                std::to_string(last) + " s is not a frame's length");
                    }
                    ++frames;
                    break;
                }
                case kVehicle:
                    for (int i = 0; i < 3; ++i) {
                        // The tag's own low bits are the mask; the floats are read only to step
                        // over them.
                        if ((tag & (1 << i)) != 0) {
                            in.F32("vehicle input");
                        }
                    }
                    break;
                case kWalk:
                    for (int i = 0; i < 2; ++i) {
                        if ((tag & (1 << i)) != 0) {
                            in.F32("walk");
                        }
                    }
                    break;
                case kPressInFrame:
                case kPressBetween:
                    in.Text("pressed object", kMaxPath);
                    break;
                case kAppPause:
                case kAppResume:
                    break;
                default:
                    throw ReplayFormatError(at, "record tag", "unknown record " + std::to_string(tag));
            }
        }
    } catch (const ReplayFormatError& error) {
        // The reader counts from the first record; the shift makes it an offset in the file.
        throw error.Shifted(fileOffset);
    }
    return frames;
}

// Writes a frame's length once, at whichever recording call comes first in the frame; later calls
// find the count unchanged and return.
void InputTape::MarkFrame() {
    const Time& time = engine_.GetTime();
    if (time.frameCount == frame_) {
        return;
    }
    frame_ = time.frameCount;
    frameEnded_ = false;
    ++frames_;
    const double delta = time.unscaledDeltaTime;
    ByteWriter record;
    // Microseconds are used only if dividing them by 1e6 gives the very same double: 0.016667 s is
    // stored as 16667, four bytes with the tag, while 1/60 s needs the exact form and nine bytes.
    const double micros = std::round(delta * 1e6);
    if (delta == lastDelta_) {
        record.U8(kFrameSame);
    } else if (micros >= 0 && micros / 1e6 == delta) {
        record.U8(kFrameMicros);
        record.Varint(static_cast<std::uint64_t>(micros));
    } else {
        record.U8(kFrameExact);
        record.F64(delta);
    }
    lastDelta_ = delta;
    out_.insert(out_.end(), record.Bytes().begin(), record.Bytes().end());
}

std::uint8_t InputTape::PeekTag() const {
    return playing_.records[cursor_];
}

// Tests the next record without moving the cursor; running out of tape or finding another family
// becomes the fault.
bool InputTape::Expect(std::uint8_t tagFamily, const char* what) {
    if (!fault_.empty()) {
        return false;
    }
    if (cursor_ == playing_.records.size()) {
        Fail(std::string("the game asks for ") + what + " after the end of the tape");
        return false;
    }
    if (Family(PeekTag()) != tagFamily) {
        Fail(std::string("the game asks for ") + what + " where the tape has " + KindName(PeekTag()));
        return false;
    }
    return true;
}

// Keeps the first fault, since later ones may only follow from it. framesPlayed_ goes up after
// Tick returns, so a fault within the first frame reads "frame 0".
void InputTape::Fail(const std::string& problem) {
    if (fault_.empty()) {
        fault_ = "frame " + std::to_string(framesPlayed_) + " of " + std::to_string(playing_.frames) + ": " +
                 problem;
    }
}

// Plays the run of presses with this tag and stops at the first other record, so that presses
// within a frame and between frames each wait for their own caller.
void InputTape::PlayPresses(std::uint8_t tag) {
    while (fault_.empty() && cursor_ < playing_.records.size() && PeekTag() == tag) {
        ByteReader in(std::span(playing_.records).subspan(cursor_ + 1));
        const std::string path = in.Text("pressed object", kMaxPath);
        // Moved on before Press, so that whatever the press sets off finds the next record.
        cursor_ += 1 + in.Offset();
        SceneObject* object = engine_.GetScene().Find(path);
        Selectable* selectable = object != nullptr ? object->GetComponent<Selectable>() : nullptr;
        if (selectable == nullptr) {
            Fail("the tape presses " + path + ", which the scene does not hold");
        } else if (!selectable->Press()) {
            Fail("the tape presses " + path + ", which cannot be pressed now");
        }
    }
}

}  // namespace furrow
