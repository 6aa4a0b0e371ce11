/*
 * Checks which addresses may be opened, and that the accepted ones are recorded in call order.
 */
#include "engine/native/url_opener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyWebAddressesAreOpened) {
    // The record outlives a single call, so it is emptied first for the exact comparison at the
    // end.
    engine::clearOpenedURLs();
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c :
         {Case{"https://example.com/a?b=1", true}, Case{"http://example.com", true},
          Case{"HTTPS://Example.com/x", true}, Case{"javascript:alert(1)", false},
          Case{"file:///etc/passwd", false}, Case{"https://", false}, Case{"https:///path", false},
          Case{"ftp://example.com", false}, Case{"https://a.com/x y", false},
          Case{"https://a.com/\nhttps://b.com", false}, Case{"", false}, Case{" https://a.com", false}}) {
        // Both functions must agree for each address. The scheme may be in any case, but a host is
        // required, and a space or newline is refused wherever it stands, even at the front.
        EXPECT_EQ(engine::isOpenableURL(c.url), c.opens) << c.url;
        EXPECT_EQ(engine::openURL(c.url), c.opens) << c.url;
    }
    // Recorded, not launched: tests never start a browser.
    EXPECT_EQ(engine::openedURLs(),
              (std::vector<std::string>{"https://example.com/a?b=1", "http://example.com",
                                        "HTTPS://Example.com/x"}));
}

}  // namespace
