/*
 * Publishes stores, verifies them against a public key and checks which versions and keys are
 * refused. The first test publishes the real source tree and damages the result one bit at a time,
 * while the next two use small sandboxes. The last touches no store: it asks git for the tracked
 * files of the source tree and looks at each for a private key.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/update/store_publish.h"
#include "app/update/update_keys.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// Inverts the lowest bit of one byte in place, so a second call with the same offset restores the
// file: 0x41 becomes 0x40, then 0x41 again. The offset must lie inside the file.
void flipByte(const fs::path& file, std::size_t at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    f.get(c);
    // Reading moved the position on by one. A file stream also needs a seek between a read and a
    // write.
    f.seekp(static_cast<std::streamoff>(at));
    f.put(static_cast<char>(c ^ 0x01));
}

TEST(StorePublishTest, CheckoutPublishesAndVerifiesAndAnyFlippedByteFails) {
    UpdateSandbox box;
    PublishOptions o;
    o.root = OZU_SOURCE_DIR;
    o.version = "1.0.1";
    o.keyFile = box.keyFile;
    o.store = box.store;
    PackOutcome published = publishStore(o);
    ASSERT_TRUE(published.ok) << published.message;
    ASSERT_TRUE(verifyStore(box.store, box.pubFile).ok);
    ASSERT_TRUE(fs::exists(box.store / "current.json"));

    const fs::path list = box.store / "android" / "version1.0.1.json";
    auto entries = readVersionListFile(list.string(), "1.0.1");
    ASSERT_TRUE(entries);
    // More than 100 entries keep the first, middle and last index apart, and size() - 1 cannot
    // wrap.
    ASSERT_GT(entries->size(), 100u);
    // The first, a middle and the last object, the list and the signature.
    std::vector<fs::path> targets = {list, fs::path(list.string() + ".sig")};
    for (std::size_t i : {std::size_t{0}, entries->size() / 2, entries->size() - 1}) {
        const VersionEntry& e = (*entries)[i];
        // An empty object has no byte that could be flipped.
        if (e.size == 0) continue;
        // Objects lie flat under file name and digest: res/ui/a.png with digest D is stored as
        // a.png.D, without its folder.
        targets.push_back(box.store / "android" / (fs::path(e.path).filename().string() + "." + e.md5));
    }
    for (const fs::path& t : targets) {
        SCOPED_TRACE(t.filename().string());
        const std::size_t at = static_cast<std::size_t>(fs::file_size(t) / 2);
        flipByte(t, at);
        EXPECT_FALSE(verifyStore(box.store, box.pubFile).ok);
        flipByte(t, at);
        // The undo is checked as well, so each target is the only damage in an otherwise whole
        // store.
        EXPECT_TRUE(verifyStore(box.store, box.pubFile).ok);
    }
    // Verified with another key, the store fails.
    UpdateSandbox other;
    // Each sandbox makes its own key pair, so this key is well formed but did not sign the list.
    EXPECT_FALSE(verifyStore(box.store, other.pubFile).ok);
}

TEST(StorePublishTest, RefusesWhatClientsWouldRefuse) {
    UpdateSandbox box;
    box.put("src/main.lua", "logic");
    box.put("res/a.png", "art");
    ASSERT_TRUE(box.publish("1.0.1").ok);
    struct Case {
        const char* name;
        std::string version;
        std::vector<std::string> lazy;
    };
    const Case cases[] = {
        {"same version again", "1.0.1", {}},
        {"older version", "1.0.0", {}},
        {"not a version", "1.1", {}},
        {"logic marked for later", "1.0.2", {"src/*"}},
    };
    for (const Case& c : cases) EXPECT_FALSE(box.publish(c.version, c.lazy).ok) << c.name;
    // Only the last row used 1.0.2. Its refusal must leave no list behind, and the number must
    // still be free for the publish that follows.
    EXPECT_FALSE(fs::exists(box.store / "android" / "version1.0.2.json"));
    ASSERT_TRUE(box.publish("1.0.2", {"res/*"}).ok);
    auto entries = readVersionListFile((box.store / "android" / "version1.0.2.json").string(), "1.0.2");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].path, "res/a.png");
    // A path matching a lazy pattern gets force 0, the others 1. The indexes rely on res/a.png
    // being listed before src/main.lua.
    EXPECT_EQ((*entries)[0].force, 0);
    EXPECT_EQ((*entries)[1].force, 1);
}

TEST(StorePublishTest, KeygenWritesAPrivateFileOnlyTheOwnerReads) {
    UpdateSandbox box;
    const fs::path folder = box.dir / "devstore";
    ASSERT_TRUE(generateStoreKeys(folder).ok);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "update.key").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto priv = readKeyFile(folder / "update.key", true);
    auto pub = readKeyFile(folder / "update.pub", false);
    ASSERT_TRUE(priv && pub);
    EXPECT_EQ(engine::publicKeyOf(*priv), *pub);
    // A public key file is not taken for a private one.
    EXPECT_FALSE(readKeyFile(folder / "update.pub", true));
}

// A private key in the repository would sign lists for everyone who reads it.
TEST(RepositoryKeysTest, NoPrivateKeyIsCommitted) {
    // With -z each name ends in a zero byte and is not quoted, so spaces and newlines in names
    // survive. --cached lists what the index holds, not stray files of the working tree.
    const std::string cmd = std::string("git -C '") + OZU_SOURCE_DIR + "' ls-files -z --cached 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    ::pclose(pipe);
    if (out.empty()) GTEST_SKIP() << "not a git checkout";
    std::vector<std::string> found;
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\0', start);
        if (end == std::string::npos) end = out.size();
        const std::string file = out.substr(start, end - start);
        start = end + 1;
        // The ending alone is enough to report a file, whatever it holds; the head is read as well
        // to find keys under other names.
        if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".key") == 0) found.push_back(file);
        std::ifstream in(fs::path(OZU_SOURCE_DIR) / file, std::ios::binary);
        std::string head(64, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Cuts the buffer to what was read: a file of 10 bytes leaves 10, and one that cannot be
        // opened leaves an empty head.
        head.resize(static_cast<std::size_t>(in.gcount()));
        if (head.find(PRIVATE_KEY_HEADER) == 0 || head.find("PRIVATE KEY-----") != std::string::npos)
            found.push_back(file);
    }
    // The message is built only when the expectation fails, so front is not called on an empty
    // vector.
    EXPECT_TRUE(found.empty()) << "private key committed: " << found.front();
}

}  // namespace
}  // namespace ozu::test
