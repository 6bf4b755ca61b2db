// Materials by name, as game code and tweens address them.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

using namespace Engine;

// The base colour and flash power can be reached both by name and through their own accessors, and
// both ways must agree. A name that was never set returns the fallback the caller passes.
TEST(Material, NamedColoursAndFloatsReadBackWhatWasSet) {
    Material m;
    m.SetColor("_BaseColor", {0.2f, 0.4f, 0.6f, 1});
    m.SetColor("_RimColor", {1, 0, 0, 1});
    m.SetFloat("_FlashPower", 0.5f);
    m.SetFloat("_Glow", 3);
    EXPECT_EQ(m.GetColor("_BaseColor"), Rgba(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(m.BaseColor(), Rgba(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(m.GetColor("_RimColor"), Rgba(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_FlashPower"), 0.5f);
    EXPECT_FLOAT_EQ(m.FlashPower(), 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 3);
    EXPECT_FALSE(m.HasColor("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing", Rgba::Black()), Rgba::Black());
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", -1), -1);
}

// Values out of range are clamped, not rejected: 4 reads as 1 and -1 as 0.
TEST(Material, FlashPowerStaysWithinZeroToOne) {
    Material m;
    m.SetFloat("_FlashPower", 4);
    EXPECT_FLOAT_EQ(m.FlashPower(), 1);
    m.SetFloat("_FlashPower", -1);
    EXPECT_FLOAT_EQ(m.FlashPower(), 0);
}

// Switching the keyword off hides the emission as opaque black but leaves the stored colour alone.
TEST(Material, EmissionShowsOnlyWhileItsKeywordIsOn) {
    Material m;
    EXPECT_EQ(m.Emission(), Rgba(0, 0, 0, 1));
    m.SetColor("_EmissionColor", {0.5f, 0.2f, 0, 1});  // a non-black emission turns it on
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.Emission(), Rgba(0.5f, 0.2f, 0, 1));
    m.DisableKeyword("_EMISSION");
    EXPECT_EQ(m.Emission(), Rgba(0, 0, 0, 1));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Rgba(0.5f, 0.2f, 0, 1));  // kept for when it comes back
    m.EnableKeyword("UNLIT");
    m.EnableKeyword("UNLIT");
    EXPECT_TRUE(m.Unlit());
    // Enabling a keyword twice lists it once, and the disabled _EMISSION is no longer listed.
    EXPECT_EQ(m.Keywords().size(), 1u);
}
