// Refs, fault isolation, Instantiate, delayed calls and the reflection tables.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace furrow {
namespace {

// Tests references, fault handling, copying, delayed calls and reflection on a few small component
// types. Describe is where a type gives its fields and operations their text names, and those
// names come back in error messages, delayed calls and lookups. Tractor carries most of the tests,
// with Wheel as a component to refer to, Failing as a source of faults and Counter as a bystander.
// Destroy takes effect at the end of a frame, so a test has to call Tick before a Ref to the
// target reads as empty.
constexpr double kFrame = 1.0 / 60.0;

class Wheel : public Component {
public:
    float radius = 0.5f;
    static void Describe(TypeBuilder<Wheel>& type) { type.Field("radius", &Wheel::radius); }
};

// Reverse is 0 and Tractor starts in Neutral, so writing 0 through reflection makes a visible
// change.
enum class Gear { Reverse, Neutral, Drive };

// Has one field of each kind the tests need: object and component references, a list of
// references, text, a number and an enum.
class Tractor : public Component {
public:
    Ref<SceneObject> cab;
    Ref<Wheel> frontWheel;
    std::vector<Ref<SceneObject>> lights;
    Ref<SceneObject> garage;
    std::string model = "Plain";
    int price = 0;
    Gear gear = Gear::Neutral;
    // This and lastPrice are left out of Describe; they merely record that an operation ran.
    int honks = 0;
    int lastPrice = 0;

    static void Describe(TypeBuilder<Tractor>& type) {
        // The one field marked as required; the reflection test reads the mark back by name.
        type.Field("cab", &Tractor::cab).Required();
        type.Field("frontWheel", &Tractor::frontWheel);
        type.Field("lights", &Tractor::lights);
        type.Field("garage", &Tractor::garage);
        type.Field("model", &Tractor::model);
        type.Field("price", &Tractor::price);
        type.Field("gear", &Tractor::gear);
        type.Operation("Honk", &Tractor::Honk);
        // The kind of argument follows from the method's signature: SetPrice takes an int and is
        // listed as ArgKind::Int, while Honk takes none. A delayed call passes no argument, so it
        // can run Honk but not SetPrice.
        type.Operation("SetPrice", &Tractor::SetPrice);
    }

    void Honk() { ++honks; }
    void SetPrice(int value) { lastPrice = value; }

protected:
    // Uses cab without testing it, so a tractor whose cab is empty throws MissingReference in
    // every frame it runs. The fault test depends on this; other tests that tick a tractor should
    // set cab first.
    void OnFrame() override { cab->SetActive(true); }
};

class Failing : public Component {
protected:
    void OnFrame() override { throw std::runtime_error("engine stalled"); }
};

class Counter : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

TEST(Refs, AreEmptyAfterTheirTargetIsDestroyedAndNameTheirFieldWhenUsed) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("Tractor0");
    Tractor& tractor = object.AddComponent<Tractor>();
    SceneObject& cab = object.CreateChild("cab");
    tractor.cab = cab;
    Ref<Tractor> tractorRef(tractor);
    EXPECT_EQ(tractor.cab.Get(), &cab);

    engine.GetScene().Destroy(cab);
    EXPECT_TRUE(tractor.cab) << "still there until the end of the frame";
    // The tractor's own OnFrame still finds the cab during this tick, as the cab goes away after
    // the frame's callbacks.
    engine.Tick(kFrame);
    EXPECT_FALSE(tractor.cab);
    // Caught by hand because the test needs the exception itself, to ask it for the name of the
    // field.
    try {
        tractor.cab->SetActive(true);
        FAIL() << "expected MissingReference";
    } catch (const MissingReference& error) {
        EXPECT_EQ(error.Field(), "cab");
    }
    // Destroying a component takes away just that component. The object stays in the scene, which
    // is why its component count can be read below.
    engine.GetScene().Destroy(tractor);
    engine.Tick(kFrame);
    EXPECT_FALSE(tractorRef);
    EXPECT_EQ(object.ComponentCount(), 0);
}

TEST(Faults, AThrowingComponentIsLoggedWithItsPathAndTheOthersRunOn) {
    Engine engine;
    // Capturing has to start before the faults happen, since the checks at the end search the
    // captured lines.
    engine.GetLog().StartCapture();
    engine.GetLog().Mute();
    SceneObject& level = engine.GetScene().CreateObject("Level3");
    level.CreateChild("Broken").AddComponent<Failing>();
    level.CreateChild("Tractor0").AddComponent<Tractor>();  // cab never set
    Counter& counter = engine.GetScene().CreateObject("Counter").AddComponent<Counter>();
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_EQ(counter.frames, 2);
    // Two entries for two ticks: a component that threw is called again in the next frame and not
    // switched off. The entry gives the object's path, the component type, the callback and the
    // exception's text.
    EXPECT_EQ(engine.GetLog().Count("[engine] Level3/Broken:Failing OnFrame: engine stalled"), 2);
    EXPECT_TRUE(engine.GetLog().Contains("[engine] Level3/Tractor0:Tractor OnFrame: missing reference: cab is empty"));
}

TEST(Instantiate, CopiesFieldsAndRepointsReferencesInsideTheTemplate) {
    Engine engine;
    SceneObject& garage = engine.GetScene().CreateObject("Garage");
    SceneObject& original = engine.GetScene().CreateObject("TractorTemplate");
    original.SetTag("Player");
    Tractor& tractor = original.AddComponent<Tractor>();
    SceneObject& cab = original.CreateChild("cab");
    SceneObject& wheelObject = original.CreateChild("wheel");
    Wheel& wheel = wheelObject.AddComponent<Wheel>();
    // The values set on the template differ from the defaults, so a field that was not copied
    // would show: radius would read 0.5 and model "Plain".
    wheel.radius = 0.8f;
    // No tick may come between this and the checks, because the tractor's OnFrame would switch its
    // cab on again.
    cab.SetActive(false);
    tractor.cab = cab;
    tractor.frontWheel = wheel;
    // Mixes targets inside and outside the template. In the copy the first two must point to the
    // copy's own cab and wheel, while the third still points to the same garage.
    tractor.lights = {cab, wheelObject, garage};
    tractor.garage = garage;
    tractor.model = "Heavy";
    tractor.price = 5000;
    tractor.gear = Gear::Drive;

    SceneObject& copy = engine.GetScene().Instantiate(original, Vec3(10, 0, 5), Quat(1, 0, 0, 0));
    Tractor* copied = copy.GetComponent<Tractor>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.Position(), Vec3(10, 0, 5));
    EXPECT_EQ(copied->cab.Get(), copy.Find("cab"));
    EXPECT_FALSE(copy.Find("cab")->ActiveSelf());
    EXPECT_EQ(copied->frontWheel.Get(), copy.Find("wheel")->GetComponent<Wheel>());
    EXPECT_FLOAT_EQ(copied->frontWheel->radius, 0.8f);
    ASSERT_EQ(copied->lights.size(), 3u);
    EXPECT_EQ(copied->lights[0].Get(), copy.Find("cab"));
    EXPECT_EQ(copied->lights[1].Get(), copy.Find("wheel"));
    EXPECT_EQ(copied->lights[2].Get(), &garage) << "a reference outside the template is kept";
    EXPECT_EQ(copied->garage.Get(), &garage);
    EXPECT_EQ(copied->model, "Heavy");
    EXPECT_EQ(copied->price, 5000);
    EXPECT_EQ(copied->gear, Gear::Drive);
    EXPECT_EQ(tractor.cab.Get(), &cab) << "the original is untouched";
}

TEST(DelayedCalls, UnknownNamesAreLoggedWithTheTypeAndCallsOfDestroyedOwnersAreDropped) {
    Engine engine;
    engine.GetLog().StartCapture();
    engine.GetLog().Mute();
    SceneObject& kept = engine.GetScene().CreateObject("Kept");
    Tractor& staying = kept.AddComponent<Tractor>();
    kept.CreateChild("cab");
    staying.cab = *kept.Find("cab");
    SceneObject& doomed = engine.GetScene().CreateObject("Doomed");
    Tractor& leaving = doomed.AddComponent<Tractor>();
    leaving.cab = kept;

    staying.DelayedCall("Honk", 0.5);
    staying.DelayedCall("Hnok", 0.5);
    staying.DelayedCall("SetPrice", 0.5);
    leaving.DelayedCall("Honk", 0.5);
    // Both entries are there before the first tick, so a name is checked when the call is
    // requested and not when it falls due.
    EXPECT_TRUE(engine.GetLog().Contains("[engine] Kept:Tractor delayed call: Tractor has no operation \"Hnok\""));
    EXPECT_TRUE(engine.GetLog().Contains("Tractor.SetPrice takes an argument"));
    // The object is gone after the first of the ticks below, long before its call is due at 0.5 s.
    engine.GetScene().Destroy(doomed);
    kept.SetActive(false);  // an inactive owner still receives its call
    // Forty frames of 1/60 s make about 0.67 s, enough to pass the 0.5 s delay.
    for (int i = 0; i < 40; ++i) {
        engine.Tick(kFrame);
    }
    EXPECT_EQ(staying.honks, 1);
    // Nothing may stay queued: neither the call that ran, nor the one whose owner is gone, nor the
    // two that were turned down.
    EXPECT_EQ(engine.DelayedCalls().Count(), 0u);
}

TEST(Reflection, FieldsAndOperationsWorkByName) {
    const TypeInfo& type = TypeOf<Tractor>();
    EXPECT_EQ(type.name, "Tractor");
    ASSERT_NE(type.FindField("price"), nullptr);
    EXPECT_TRUE(type.FindField("cab")->required);
    EXPECT_EQ(type.FindField("frontWheel")->kind, FieldKind::Component);
    // Comparing addresses works because a type has a single TypeInfo, which TypeOf returns on each
    // call.
    EXPECT_EQ(&type.FindField("frontWheel")->componentType(), &TypeOf<Wheel>());
    EXPECT_TRUE(type.FindField("lights")->isList);

    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("T");
    Tractor& tractor = object.AddComponent<Tractor>();
    Counter& counter = object.AddComponent<Counter>();
    struct Case {
        const char* field;
        FieldValue value;
        // The text that set returns; empty means the value was accepted.
        std::string error;
    };
    // Items of a list are counted from 0, so the 3 in second place is reported as item 1. The last
    // row passes a Counter as a plain Component reference, which compiles, so the mismatch with
    // Wheel has to be found at run time.
    const Case cases[] = {
        {"price", FieldValue::Scalar(1200), ""},
        {"price", FieldValue::Scalar(std::string("cheap")), "expected int"},
        {"price", FieldValue::List({1, 2}), "expected a single value, not a list"},
        {"gear", FieldValue::Scalar(0), ""},
        {"model", FieldValue::Scalar(std::string("Red \"Giant\"")), ""},
        {"lights", FieldValue::Scalar(Ref<SceneObject>(object)), "expected a list"},
        {"lights", FieldValue::List({Ref<SceneObject>(object), 3}), "item 1: expected object reference"},
        {"frontWheel", FieldValue::Scalar(Ref<Component>(counter)), "expected a Wheel, found a Counter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // All rows write to the same tractor. The two price rows that are refused come after the
        // accepted 1200 and must leave it in place, as the check after the loop shows.
        EXPECT_EQ(type.FindField(c.field)->set(tractor, c.value), c.error);
    }
    EXPECT_EQ(tractor.price, 1200);
    EXPECT_EQ(tractor.gear, Gear::Reverse);
    EXPECT_EQ(tractor.model, "Red \"Giant\"");
    EXPECT_FALSE(tractor.frontWheel);

    type.FindOperation("SetPrice")->invoke(tractor, OperationArg{750});
    type.FindOperation("Honk")->invoke(tractor, OperationArg{});
    EXPECT_EQ(tractor.lastPrice, 750);
    EXPECT_EQ(tractor.honks, 1);
    EXPECT_EQ(type.FindOperation("SetPrice")->arg, ArgKind::Int);
}

TEST(Reflection, TheRegistryFindsTypesByNameAndSuggestsCloseOnes) {
    TypeRegistry registry;
    registry.Add<Tractor>();
    registry.Add<Wheel>();
    // Adding a type a second time is allowed, and lookup by name still gives its one TypeInfo.
    registry.Add<Tractor>();
    EXPECT_EQ(registry.Find("Tractor"), &TypeOf<Tractor>());
    EXPECT_EQ(registry.Find("tractor"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(registry.Closest("Tracter", 1), std::vector<std::string>{"Tractor"});
}

}  // namespace
}  // namespace furrow
