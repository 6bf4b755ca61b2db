/*
 * Checks booleans kept as integers in a preference store: how they are read, what is written, and
 * how a failed write is reported.
 */
#include "libs/extensions/PrefsExtensions.h"

#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

using Velmor::Extensions::PrefsExtensions;

TEST(PrefsExtensions, ReadsMissingKeysAsDefaultAndAnyNonZeroAsTrue) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    EXPECT_TRUE(PrefsExtensions::GetBool(*prefs, "missing", true));
    EXPECT_FALSE(PrefsExtensions::GetBool(*prefs, "missing", false));
    for (int stored : {2, -1, 1}) {
        prefs->SetInt("k", stored);
        EXPECT_TRUE(PrefsExtensions::GetBool(*prefs, "k", false)) << stored;
    }
    ASSERT_TRUE(PrefsExtensions::SetBool(*prefs, "k", false));
    EXPECT_FALSE(PrefsExtensions::GetBool(*prefs, "k", true));
    // The default 7 tells a stored 0 apart from a missing key.
    EXPECT_EQ(prefs->GetInt("k", 7), 0);
    ASSERT_TRUE(PrefsExtensions::SetBool(*prefs, "k", true));
    EXPECT_EQ(prefs->GetInt("k", 7), 1);
}

TEST(PrefsExtensions, AFailingStoreIsReportedByTheResult) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    PrefsExtensions::SetBool(*prefs, "k", true);
    prefs->SimulateFailureForTest(true);
    EXPECT_FALSE(PrefsExtensions::SetBool(*prefs, "k", false));
    // Read while the failure is still switched on. The default is false, so true can only be the
    // value stored before it.
    EXPECT_TRUE(PrefsExtensions::GetBool(*prefs, "k", false)) << "the old value stays";
}
