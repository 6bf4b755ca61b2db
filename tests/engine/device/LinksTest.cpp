/*
 * Checks which addresses a link may have, both when it is opened and when it is read from content.
 * `LoggedLinks` opens nothing: it raises `Requested` and logs an accepted address, and logs an
 * error for a refused one, so the tests subscribe and capture the log before they call it.
 * `LinkUrl` is filled through a settings visitor, which reports a bad address in `ContentErrors`
 * and leaves the field empty. Pages of the game's own content are a second accepted form, for
 * which the read context is given a content library to find them in.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/device/LinkUrl.h"
#include "engine/device/LoggedLinks.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LinkCase {
    const char* url;
    bool allowed;
};

class LinkAddress : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkAddress, OnlyPlainHttpsAddressesAreOpened) {
    Engine::LogCapture log;
    Engine::LoggedLinks links;
    std::string requested;
    auto sub = links.Requested().Subscribe([&](const std::string& url, bool) { requested = url; });
    EXPECT_FALSE(links.Open(GetParam().url)) << "a headless run opens nothing";
    // For the empty address this holds whether or not the event was raised, so the two log checks
    // below decide that case.
    EXPECT_EQ(requested, GetParam().allowed ? GetParam().url : "");
    EXPECT_EQ(log.Contains(Engine::LogLevel::Info, std::string("Would open ") + GetParam().url), GetParam().allowed);
    EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "Refused to open"), !GetParam().allowed);
}

// The refused cases cover other schemes, a missing host, a user name before the host, white space
// and an empty string. Schemes are case-insensitive by the URL standard, but this check wants
// lower case.
INSTANTIATE_TEST_SUITE_P(Cases, LinkAddress,
                         ::testing::Values(LinkCase{"https://example.org/privacy?lang=en", true},
                                           LinkCase{"https://example.org", true},
                                           LinkCase{"http://example.org/privacy", false},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"HTTPS://example.org", false},
                                           LinkCase{"https://", false},
                                           LinkCase{"https://user@example.org/", false},
                                           LinkCase{"https://example.org/a b", false},
                                           LinkCase{"https://example.org/;rm -rf ~\n", false},
                                           LinkCase{"", false}));

TEST(LinkUrl, ContentWithAnotherSchemeIsALocatedError) {
    struct Holder {
        Engine::LinkUrl url;
        void Visit(Engine::SettingsVisitor& v) { v.Field("_privacyUrl", url); }
    } holder;
    Engine::ContentErrors errors;
    // The path only labels the errors here: the JSON is built in place and no library is passed.
    Engine::ReadContext ctx("ui/game/privacy.json", errors, nullptr);
    Engine::ContentLibrary::ReadSettings(Engine::Json{{"_privacyUrl", "http://example.org/privacy"}}, ctx,
                                         [&](Engine::SettingsVisitor& v) { holder.Visit(v); });
    const std::string all = errors.ToString();
    EXPECT_NE(all.find("ui/game/privacy.json"), std::string::npos) << all;
    // The error also names the place inside the file, as a path of keys.
    EXPECT_NE(all.find("/_privacyUrl"), std::string::npos) << all;
    EXPECT_NE(all.find("expected an https:// address"), std::string::npos) << all;
    EXPECT_TRUE(holder.url.Empty()) << "the bad address is not kept";
}

}  // namespace

namespace {

TEST(LinkUrl, APageOfTheContentIsOpenedFromTheGamesOwnFilesAndNothingElseIs) {
    Engine::ComponentRegistry registry;
    Engine::ContentLibrary content(WY_SOURCE_DIR "/content", registry);
    struct Holder {
        Engine::LinkUrl url;
        void Visit(Engine::SettingsVisitor& v) { v.Field("_privacyUrl", url); }
    };
    // `../content/legal/privacy.html` leads back to the very page the first case accepts, and is
    // still refused for leaving the folder. The script address ends in `.html`, so the ending
    // alone is not enough.
    struct Case {
        const char* url;
        bool kept;
    } cases[] = {{"legal/privacy.html", true},   {"legal/missing.html", false}, {"javascript:alert(1).html", false},
                 {"../content/legal/privacy.html", false}, {"/etc/passwd.html", false}, {"ui/game/privacy.json", false}};
    for (const Case& c : cases) {
        // A fresh holder and error list for each case, so that no result carries over to the next.
        Holder holder;
        Engine::ContentErrors errors;
        Engine::ReadContext ctx("ui/game/privacy.json", errors, &content);
        Engine::ContentLibrary::ReadSettings(Engine::Json{{"_privacyUrl", c.url}}, ctx, [&](Engine::SettingsVisitor& v) { holder.Visit(v); });
        EXPECT_EQ(errors.Empty(), c.kept) << c.url << ": " << errors.ToString();
        EXPECT_EQ(holder.url.value, c.kept ? c.url : "") << c.url;
    }

    Engine::LogCapture log;
    Engine::LoggedLinks links;
    std::vector<std::string> requested;
    auto sub = links.Requested().Subscribe([&](const std::string& url, bool) { requested.push_back(url); });
    // Three calls, one request: the other two each leave one error in the log, which the count
    // below relies on.
    links.OpenPage(content.Resolve("legal/privacy.html"));
    links.OpenPage(content.Resolve("ui/game/privacy.json"));  // not a page
    links.OpenPage("legal/privacy.html");                     // not a file the game resolved
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_TRUE(requested[0].starts_with("file:///")) << requested[0];
    // Only the two ends are compared, as the part between depends on where the source folder lies.
    EXPECT_TRUE(requested[0].ends_with("/content/legal/privacy.html")) << requested[0];
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    // Slashes stay as separators, while the space, the percent sign and the semicolon become %20,
    // %25 and %3B. An unescaped percent sign would be read as the start of an escape.
    EXPECT_EQ(Engine::Links::FileUrl("/a b/c%d;e.html"), "file:///a%20b/c%25d%3Be.html");
}

}  // namespace
