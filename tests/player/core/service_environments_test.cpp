/*
 * Feeds a JSON deployment to ServiceEnvironments and checks the addresses it derives, how it
 * treats indexes out of range, and which hosts count as record addresses.
 */
#include "player/core/service_environments.h"

#include "base/deployment.h"

#include <gtest/gtest.h>

using ztcp::ServiceEnvironments;
using ztcp::ServiceLine;

class ServiceEnvironmentsTest : public testing::Test
{
    // Declared ahead of environments, since members are built in this order and torn down in
    // reverse: the deployment is in place before the object under test exists and outlasts it.
    const ztcb::ScopedDeployment m_deployment{ztcb::Deployment::fromJson(R"({
        "platformUrl": "https://courses.example.org/",
        "services": {
            "resource": ["https://cdn1.example.org/", "https://cdn2.example.org/", "https://cdn3.example.org/"],
            "record": ["https://rec1.example.org/", "https://rec2.example.org/", "https://rec3.example.org/"]
        },
        "environments": {"staging": {"platformUrl": "https://staging.example.org/"}}
    })")};

protected:
    ServiceEnvironments environments;
};

TEST_F(ServiceEnvironmentsTest, SelectsALineAndIgnoresThoseItLacks)
{
    // Indexes run from 0, so 2 picks the third address; 3 and -1 then leave that choice standing.
    for (const int line : {2, 3, -1})
        environments.setCurrentLineIndex(line);
    EXPECT_EQ(environments.currentLine().resourceServiceUrl, "https://cdn3.example.org/");
    EXPECT_EQ(environments.resourceServiceUrls().join(' '),
              "https://cdn1.example.org/ https://cdn2.example.org/ https://cdn3.example.org/");
    EXPECT_EQ(environments.widgetPackageName("myPPT").first, "com.brenmor.widget.ppt");

    // 1 picks staging, and 3 and -1 change nothing. Staging lists no services, yet its platformUrl
    // becomes the base of the addresses below.
    for (const int environment : {1, 3, -1})
        environments.setCurrent(environment);
    const ServiceLine line = environments.currentLine();
    EXPECT_EQ(line.coursewareServiceUrl, "https://staging.example.org/v5.2/");
    EXPECT_EQ(line.evaluateServiceUrl, "https://staging.example.org/v1/form/score");
    EXPECT_EQ(line.notebookServiceUrl, "https://staging.example.org/notebookweb/");
    EXPECT_EQ(environments.widgetPackageName({}).first, "com.brenmor.widget.exercise-yz");
}

TEST_F(ServiceEnvironmentsTest, OnlyTheSecondLinesHostMarksARecordAddress)
{
    // Neither upper case in the scheme nor a port keeps the host from matching.
    EXPECT_TRUE(ServiceLine::isRecordUrl("HTTP://REC2.example.org:81"));
    EXPECT_FALSE(ServiceLine::isRecordUrl("https://rec1.example.org/"));
    EXPECT_FALSE(ServiceLine::isRecordUrl("https://rec3.example.org/"));
}
