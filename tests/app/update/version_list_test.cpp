/*
 * Checks the rules that decide whether a version list from a server may be used: how versions are
 * ordered, which lists parse, and what a signature covers. Most checks are tables whose rows
 * differ from a sound input in one point, so a failing row names the broken rule. Signing keys are
 * generated on each run. The last checks put the parts together: a list is accepted only if its
 * signature holds and its version is above the recorded one.
 */
#include <gtest/gtest.h>

#include "app/update/update_keys.h"
#include "app/update/version_list.h"
#include "app/update/version_text.h"
#include "engine/io/signing.h"

namespace ozu {
namespace {

TEST(CompareVersionTest, OrdersByNumbersAndPutsNonVersionsFirst) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"", "", -1},
        {"", "1.2.3", -1},
        {"1.2.3", "", 1},
        {"1.10.0", "1.9.9", 1},
        {"1.9.9", "1.10.0", -1},
        {"2.0.0", "1.99.99", 1},
        {"1.2.3.4", "1.2.3", 0},
        {"1.2.3", "1.2.3", 0},
        {"1.2.4", "1.2.3", 1},
        // Not three whole numbers: no version, as the empty text.
        {"1.2", "1.0.0", -1},
        {"1.0.0", "1.2", 1},
        {"1.x.0", "0.0.1", -1},
        {"1..0", "0.0.1", -1},
        {"-1.0.0", "0.0.1", -1},
        {"1.0.0 ", "0.0.1", -1},
        {"99999999999.0.0", "0.0.1", -1},
        {"abc", "def", -1},
    };
    for (const Case& c : cases) {
        int r = compareVersion(c.a, c.b);
        // Only the sign of the result is compared. A result of 7 becomes 1 - 0 = 1 and a result of
        // -3 becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
    EXPECT_TRUE(isVersionText("1.0.1"));
    for (const char* bad : {"1.0", "1.0.1.2", "", "1.0.x", "1.0.1\n"})
        EXPECT_FALSE(isVersionText(bad)) << bad;
}

// Only the shape matters to these tests: 32 hex digits here and 64 below, not the digest of a real
// file.
const char* MD5 = "0123456789abcdef0123456789abcdef";
const char* SHA = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Starts from a sound entry and overwrites the given fields, so a case that passes only a size of
// -1 can fail for no other reason.
nlohmann::json entry(const std::string& path, nlohmann::json changes = nlohmann::json::object()) {
    nlohmann::json e = {{"path", path}, {"md5", MD5}, {"sha256", SHA}, {"size", 10}, {"force", 1}};
    e.update(changes);
    return e;
}

TEST(VersionListTest, OneBadEntryRefusesTheWholeList) {
    struct Case {
        const char* name;
        nlohmann::json bad;
    };
    const Case cases[] = {
        {"parent", entry("../x")},
        {"absolute", entry("/etc/x")},
        {"escape below src", entry("src/../../x")},
        {"dot part", entry("res/./x")},
        {"empty part", entry("res//x")},
        {"backslash", entry("res\\x")},
        {"nul", entry(std::string("res/x\0y", 7))},
        {"empty path", entry("")},
        {"outside src and res", entry("lib/x")},
        {"bare folder", entry("res")},
        {"md5 a path", entry("res/a", {{"md5", "../../a"}})},
        {"md5 short", entry("res/a", {{"md5", "0123"}})},
        {"md5 not a text", entry("res/a", {{"md5", 5}})},
        {"sha256 bad", entry("res/a", {{"sha256", "zz"}})},
        {"logic without sha256",
         [] {
             auto e = entry("src/a.lua");
             // Overwriting can set a field but not remove it, so the digest is erased by hand.
             e.erase("sha256");
             return e;
         }()},
        {"negative size", entry("res/a", {{"size", -1}})},
        {"fractional size", entry("res/a", {{"size", 1.5}})},
        {"force 3", entry("res/a", {{"force", 3}})},
        {"force -1", entry("res/a", {{"force", -1}})},
        {"logic marked for later", entry("src/a.lua", {{"force", 0}})},
        {"logic archive", entry("src/a.zip")},
        {"duplicate", entry("res/ok.png")},
        {"path not a text", entry("res/a", {{"path", 7}})},
        {"not an object", nlohmann::json("res/a")},
    };
    for (const Case& c : cases) {
        // The bad entry comes after two sound ones, so a parser that kept what it had read so far
        // would be caught by the check for empty entries. The duplicate case is bad only because
        // res/ok.png is already first in this list.
        nlohmann::json list = nlohmann::json::array({entry("res/ok.png"), entry("src/main.lua"), c.bad});
        ParsedList parsed = parseVersionList(list.dump(), "1.0.1");
        EXPECT_FALSE(parsed.ok()) << c.name;
        EXPECT_TRUE(parsed.entries.empty()) << c.name;
    }
    // An entry without a path is skipped, not refused: three go in and two come out. A path of the
    // wrong type, as in the table above, still refuses the list.
    ParsedList sound = parseVersionList(
        nlohmann::json::array({entry("res/ok.png"), {{"comment", "no path: dropped"}}, entry("src/main.lua")})
            .dump(),
        "1.0.1");
    ASSERT_TRUE(sound.ok()) << sound.error;
    ASSERT_EQ(sound.entries.size(), 2u);
    EXPECT_EQ(sound.entries[1].version, "1.0.1");
    // The top level must be an array; an object is refused even if it looks like an entry. Broken
    // JSON gives an error result as well, not an exception.
    EXPECT_FALSE(parseVersionList("{\"path\": \"res/a\"}").ok());
    EXPECT_FALSE(parseVersionList("[").ok());
}

TEST(VersionListTest, SignatureBindsPlatformAndVersion) {
    auto keys = *engine::generateSigningKeys();
    auto other = *engine::generateSigningKeys();
    const std::string list = nlohmann::json::array({entry("res/a.png")}).dump();
    // Platform and version go into the signed message together with the list, so the list bytes
    // alone cannot be carried over to another platform or version.
    const std::string sig =
        *engine::signMessage(keys.privateKey, signedListMessage("android", "1.0.1", list));
    EXPECT_TRUE(verifyVersionList(list, sig, "android", "1.0.1", keys.publicKey));

    std::string flipped = sig;
    // One changed bit keeps the length the same, so this case tests the signature itself; the cut
    // signature below covers a wrong length.
    flipped[10] ^= 1;
    struct Case {
        const char* name;
        std::string bytes, sig, platform, version, key;
    };
    const Case cases[] = {
        {"replayed as a newer version", list, sig, "android", "9.9.9", keys.publicKey},
        {"for another platform", list, sig, "ios", "1.0.1", keys.publicKey},
        {"list changed", list + " ", sig, "android", "1.0.1", keys.publicKey},
        {"signature changed", list, flipped, "android", "1.0.1", keys.publicKey},
        {"signature cut", list, sig.substr(0, 63), "android", "1.0.1", keys.publicKey},
        {"another key", list, sig, "android", "1.0.1", other.publicKey},
        {"no key given", list, sig, "android", "1.0.1", ""},
        // This build sets no OZU_UPDATE_PUBKEY.
        {"no key configured", list, sig, "android", "1.0.1", configuredUpdateKey()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(verifyVersionList(c.bytes, c.sig, c.platform, c.version, c.key)) << c.name;

    // Only a list above R is taken, and R is never set from anything else.
    EXPECT_TRUE(acceptServerList(list, sig, "android", "1.0.1", "1.0.0", keys.publicKey).ok());
    // An empty recorded version sorts below 1.0.1, so a client without a record can take its first
    // list.
    EXPECT_TRUE(acceptServerList(list, sig, "android", "1.0.1", "", keys.publicKey).ok());
    // An equal version is refused as well as a lower one; the version has to be strictly above the
    // record.
    EXPECT_FALSE(acceptServerList(list, sig, "android", "1.0.1", "1.0.1", keys.publicKey).ok());
    EXPECT_FALSE(acceptServerList(list, sig, "android", "1.0.1", "1.2.0", keys.publicKey).ok());
    // 9.9.9 is above the record, but the signature was made for 1.0.1, so claiming a higher
    // version does not help.
    EXPECT_FALSE(acceptServerList(list, sig, "android", "9.9.9", "1.0.0", keys.publicKey).ok());
}

}  // namespace
}  // namespace ozu
