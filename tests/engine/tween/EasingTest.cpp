/*
 * Checks the easing curves against known values and the rules they share, and the reading of a
 * curve by its name. Several tests walk the list of names by index and cast that index to the
 * enum, so names and enum values have to stay in the same order. Families are told apart by parts
 * of the name, which decides whether a curve must be symmetric, may leave 0..1 or may turn back.
 * Evaluation is given only the curve, the time and optional shape parameters, and the tests share
 * no state.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Engine::Ease;
using Engine::Easing;

namespace {

const std::vector<std::string>& Names() { return Engine::EnumNames<Ease>::Names(); }
Ease At(size_t i) { return static_cast<Ease>(i); }
// Decides by name which curves may leave 0..1. A new curve that overshoots has to match here, or
// it is held to the range.
bool Overshoots(const std::string& name) {
    return name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
}

}  // namespace

// Content names every curve; a curve missing from the list would be unreadable.
TEST(Easing, EveryCurveHasANameAndRunsFromZeroToOne) {
    // InOutBounce is taken as the last value of the enum, so the list must hold its value plus one
    // names. A curve added after it needs this line changed.
    ASSERT_EQ(Names().size(), static_cast<size_t>(Ease::InOutBounce) + 1);
    for (size_t i = 0; i < Names().size(); ++i) {
        SCOPED_TRACE(Names()[i]);
        EXPECT_NEAR(Easing::Evaluate(At(i), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(At(i), 1.0f), 1.0f, 1e-6f);
        // Time outside 0..1 is clamped.
        EXPECT_NEAR(Easing::Evaluate(At(i), -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(At(i), 1.5f), 1.0f, 1e-6f);
    }
}

// Two rows worked out: InOutQuad at 0.25 is 2 · 0.25² = 0.125 and at 0.75 is 1 - 2 · 0.25² =
// 0.875; InExpo at 0.5 is 2^(10 · (0.5 - 1)) = 0.03125.
TEST(Easing, PennerValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Names()[static_cast<size_t>(c.ease)] + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

// In-out curves are point-symmetric about the middle; out curves mirror in curves.
TEST(Easing, InOutCurvesAreSymmetricAndOutMirrorsIn) {
    for (size_t i = 0; i < Names().size(); ++i) {
        const std::string& name = Names()[i];
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            SCOPED_TRACE(name + " at " + std::to_string(t));
            if (name.rfind("InOut", 0) == 0) {
                EXPECT_NEAR(Easing::Evaluate(At(i), t) + Easing::Evaluate(At(i), 1.0f - t), 1.0f, 1e-5f);
            }
        }
    }
    for (const auto& [in, out] : {std::pair{Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
                                  {Ease::InBack, Ease::OutBack}, {Ease::InBounce, Ease::OutBounce},
                                  {Ease::InElastic, Ease::OutElastic}, {Ease::InCirc, Ease::OutCirc}})
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-5f);
}

// Only the back and elastic curves leave 0..1; the others never go back.
TEST(Easing, OnlyBackAndElasticOvershootTheOthersNeverTurnBack) {
    for (size_t i = 0; i < Names().size(); ++i) {
        SCOPED_TRACE(Names()[i]);
        // Starting at 0 and 1 means lo and hi move only when a curve leaves that range.
        float lo = 0, hi = 1, previous = 0;
        bool monotonic = true;
        for (int k = 0; k <= 1000; ++k) {
            float v = Easing::Evaluate(At(i), static_cast<float>(k) / 1000.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
            if (v < previous - 1e-6f) monotonic = false;
            previous = v;
        }
        if (Overshoots(Names()[i])) {
            EXPECT_TRUE(lo < -0.01f || hi > 1.01f);
        } else {
            EXPECT_GE(lo, 0.0f);
            EXPECT_LE(hi, 1.0f);
            // Bounce curves stay in the range but fall back between bounces, so they are excused
            // from the rising order alone.
            if (Names()[i].find("Bounce") == std::string::npos) {
                EXPECT_TRUE(monotonic);
            }
        }
    }
}

TEST(Easing, ShapeParametersChangeTheOvershoot) {
    // The third argument is the back overshoot. At 0.6 the usual formula gives 1 + 0.16 · (0.6 · s
    // - 0.4): 0.984 for s = 0.5, about 1.099 for the default 1.70158 and 1.32 for 4.
    float gentle = Easing::Evaluate(Ease::OutBack, 0.6f, 0.5f, 0.0f);
    float strong = Easing::Evaluate(Ease::OutBack, 0.6f, 4.0f, 0.0f);
    EXPECT_LT(gentle, Easing::Evaluate(Ease::OutBack, 0.6f));
    EXPECT_GT(strong, Easing::Evaluate(Ease::OutBack, 0.6f));
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.2f, 1.0f, 0.1f), Easing::Evaluate(Ease::OutElastic, 0.2f));
}

// Content names a curve as a setting ("_ease": "OutBack"); an unknown name is a located error.
TEST(Easing, ReadFromContentByName) {
    Engine::ContentErrors errors;
    Engine::ReadContext ctx("fx/blink.json", errors, nullptr);
    Ease ease = Ease::Linear;
    const auto& codec = Engine::FieldCodec<Ease>::Get();
    codec.Read(Engine::Json("OutBack"), &ease, ctx);
    EXPECT_EQ(ease, Ease::OutBack);
    EXPECT_TRUE(errors.Empty());
    // A failed read leaves the target alone: ease keeps OutBack from the read before, and one
    // error is collected.
    codec.Read(Engine::Json("OutWobble"), &ease, ctx);
    EXPECT_EQ(ease, Ease::OutBack);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.items[0].file, "fx/blink.json");
    EXPECT_NE(errors.items[0].message.find("OutWobble"), std::string::npos);
}
