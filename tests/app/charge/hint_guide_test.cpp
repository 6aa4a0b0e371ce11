// The not-forced hint guides' model against the development server.
#include <gtest/gtest.h>

#include "app/model/dev_player_fixture.h"
#include "app/model/guide_not_force.h"

namespace ozu::test {
namespace {

class HintGuideTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        hints = client->models->load<GuideNotForce>(ModelType::GNF_GUIDE);
        ASSERT_TRUE(hints);
    }
    // Counts what has reached the server, so call settle() first or a request still on its way is
    // missed.
    int sent() { return host.server().received(mid::NFGUIDE_SET); }
    // Drives the client until the backend has no request in flight.
    void settle() {
        client->pumpUntil([&] { return client->backend->liveRequests() == 0; });
    }

    GuideNotForce* hints = nullptr;
};

// A step leads to the next ID of its kind, as 1001 to 1002 and 2004 to 2005. The last row of a
// kind, such as 1003 or 2005, has no next step.
TEST_F(HintGuideTest, StepsFollowTheirKindToItsLastRow) {
    struct Case {
        long long id;
        std::optional<long long> next;
    } cases[] = {{1001, 1002},         {1003, std::nullopt}, {2004, 2005},        {2005, std::nullopt},
                 {3003, std::nullopt}, {4003, 4004},         {9001, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(hints->nextStep(c.id), c.next) << c.id;

    hints->finishStep(1002);  // not listed: its next step is listed all the same
    EXPECT_EQ(hints->guideList(), std::vector<long long>{1003});
    // 1003 ends its kind, so finishing it takes it off the list and puts nothing in its place.
    hints->finishStep(1003);
    EXPECT_TRUE(hints->guideList().empty());
}

TEST_F(HintGuideTest, AKindIsListedAndReportedOnce) {
    hints->addGuide(1001);
    settle();
    EXPECT_EQ(sent(), 1);
    // 1002 is of the same kind as the listed 1001, so it causes no second request and does not
    // replace the entry. 2001 below is of another kind and does both: it is reported and appended.
    hints->addGuide(1002);
    settle();
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(hints->guideList(), std::vector<long long>{1001});
    hints->addGuide(2001);
    settle();
    EXPECT_EQ(sent(), 2);
    EXPECT_EQ(hints->guideList(), (std::vector<long long>{1001, 2001}));
    // The player's record is indexed by kind, with the reported step as the value.
    EXPECT_EQ(self->nfGuideInfo[2], 2001);
    EXPECT_EQ(self->nfGuideInfo[1], 1001);
    // The list is kept with the story record.
    hints->saveGuideList();
    EXPECT_EQ(self->storyData().getGnfGuideIDs(), hints->guideList());
}

// The type has to match the step's kind: 2001 is refused as type 1 and accepted as type 2. The
// default of 0 means that a reply without an error code passes as accepted.
TEST_F(HintGuideTest, TheServerRefusesAStepOfAnotherKind) {
    EXPECT_EQ(send(mid::NFGUIDE_SET, {{"id", 2001}, {"type", 1}}).value("error_code", 0LL), 20002);
    EXPECT_EQ(send(mid::NFGUIDE_SET, {{"id", 2001}, {"type", 2}}).value("error_code", 0LL), 0);
}

}  // namespace
}  // namespace ozu::test
