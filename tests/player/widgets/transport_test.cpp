/*
 * Sends one dictionary look-up and two vocabulary-book calls through the transport to a fake
 * service, then checks the recorded paths, bodies and headers. Authentication and service
 * addresses are set before the first call, and each call is awaited before the next goes out, so
 * requests[0] to requests[2] follow the order of the calls.
 */
#include "player/widgets/transport.h"

#include "base/deployment.h"
#include "tests/webapi/fake_service.h"

#include <gtest/gtest.h>

TEST(PlayerTransportTest, SignsLookUpsAndNamesTheLearnerToTheVocabularyBook)
{
    FakeService service;
    ztcb::Deployment deployment = ztcb::Deployment::forPlatform(service.url());
    deployment.dictionarySecret = "secret";
    const ztcb::ScopedDeployment scope(deployment);
    ztcp::Transport transport;
    transport.setAuthentication("school", "sign", "token");
    transport.setServiceUrls(ztcp::ServiceEnvironments().currentLine());

    transport.translate("jp", "cn", "é b", {});
    ASSERT_TRUE(service.awaitRequests(1));
    transport.checkWord(123, "apple", "en", "cn", {});
    ASSERT_TRUE(service.awaitRequests(2));
    transport.addNewWord(123, "apple", "en", "cn", {});
    ASSERT_TRUE(service.awaitRequests(3));

    EXPECT_EQ(service.lines(), std::vector<std::string>({"POST /v10/quick/jp/cn", "POST /notebookweb/isexistword",
                                                         "POST /notebookweb/addprogress"}));
    const std::vector<httplib::Request> requests = service.requests();
    // The text travels as escaped UTF-8: é becomes the two bytes C3 A9, and the space becomes %20,
    // not a plus sign.
    EXPECT_EQ(requests[0].body, "word=%C3%A9%20b");
    EXPECT_EQ(requests[0].get_header_value("brenmor-appsign"), "17C8301B3A2B1C24B61D5324094C8B70");
    EXPECT_EQ(requests[1].body, R"({"fromLang":"en","toLang":"cn","type":0,"word":"apple","wordId":123})");
    EXPECT_EQ(requests[1].get_header_value("access_token"), "token");
}
