/*
 * Checks how a Deployment is put together from built-in defaults, JSON settings and the file that
 * an environment variable names, and which address or library it then gives for a service and
 * environment. Faulty settings must yield an error and no addresses. The last two tests change
 * state of the whole process, the variable and the current deployment, and put it back.
 */
#include "base/deployment.h"

#include "tests/support/qt/paths.h"

#include <gtest/gtest.h>

using namespace ztcb;
using namespace test_support;

TEST(Deployment, DefaultsNameTheLocalPlatformWhoseUserEditsTheLibrariesAndExportsVideoOnlyThere)
{
    const Deployment local = Deployment::fromJson("{}");
    EXPECT_EQ(local.serviceUrl(Service::Dictionary, Environment::Test, 2), "http://127.0.0.1:8686/");
    EXPECT_EQ(local.libraryEditors, QSet<int>{1});
    EXPECT_EQ(local.videoExporters, QSet<int>{1});
    // A default-constructed deployment must agree with one read from empty settings.
    EXPECT_EQ(Deployment().videoExporters, QSet<int>{1});
    EXPECT_EQ(local.contentSecret.size(), Deployment::kContentSecretLength);
    EXPECT_EQ(local.cacheKeySuffix.size(), Deployment::kCacheKeySuffixLength);

    // Naming a platform, even with no other setting, takes away the rights that user 1 has on the
    // local one.
    EXPECT_TRUE(Deployment::forPlatform("https://example.org").libraryEditors.isEmpty());
    EXPECT_TRUE(Deployment::forPlatform("https://example.org").videoExporters.isEmpty());
}

TEST(Deployment, TheNarrowestSettingDecides)
{
    const Deployment deployment = Deployment::fromJson(R"({
        "platformUrl": "https://all.example",
        "services": { "resource": ["https://a.example/", "https://b.example/res", "https://c.example/"] },
        "effectLibraryId": "7",
        "environments": {
            "staging": { "platformUrl": "http://localhost:9000/", "services": { "school": "http://[::1]:1/" } },
            "test": { "effectLibraryId": "8" }
        },
        "appKey": "key", "envelopeModulus": 5, "videoExporters": [3, 4]
    })");
    // Fatal, because a deployment with an error gives empty addresses and each check below would
    // fail for that one reason.
    ASSERT_EQ(deployment.error(), "");

    EXPECT_EQ(deployment.serviceUrl(Service::School), "https://all.example/");
    // The test environment names no address, so the general list decides, and index 1 picks its
    // second entry. The missing slash at the end is added.
    EXPECT_EQ(deployment.serviceUrl(Service::Resource, Environment::Test, 1), "https://b.example/res/");
    // The platform of an environment goes before the general list of a service, although that list
    // names this very service.
    EXPECT_EQ(deployment.serviceUrl(Service::Resource, Environment::Staging, 1), "http://localhost:9000/");
    // A single address in place of a list serves every index, here 2, and goes before the platform
    // of its environment.
    EXPECT_EQ(deployment.serviceUrl(Service::School, Environment::Staging, 2), "http://[::1]:1/");
    EXPECT_EQ(deployment.effectLibraryId(Environment::Staging), "7");
    EXPECT_EQ(deployment.effectLibraryId(Environment::Test), "8");
    EXPECT_EQ(deployment.resourceLibraryId(), Deployment().resourceLibraryId());
    EXPECT_EQ(deployment.appKey, "key");
    EXPECT_EQ(deployment.envelopeModulus, 5);
    // The list replaces the default user 1 and is not added to it.
    EXPECT_EQ(deployment.videoExporters, QSet<int>({3, 4}));
}

TEST(Deployment, FaultySettingsSayWhatIsWrongAndHaveNoAddresses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"appKey\" 1}", "line 2"},
        {"[]", "object"},
        {R"({"platformURL": "https://a.example/"})", "platformURL"},
        {R"({"platformUrl": "http://a.example/"})", "loopback"},
        {R"({"platformUrl": "http://127.0.0.1.example/"})", "loopback"},
        {R"({"platformUrl": "http://localhost@a.example/"})", "loopback"},
        {R"({"services": {"record": ["https://a.example/"]}})", "services.record"},
        {R"({"environments": {"qa": {}}})", "environments.qa"},
        {R"({"environments": {"test": {"services": {"fonts": "ftp://a/"}}}})", "environments.test.services.fonts"},
        {R"({"resourceLibraryId": 1000000000000000001})", "resourceLibraryId"},
        {R"({"contentSecret": "hunter2"})", "contentSecret"},
        {R"({"envelopeModulus": 0})", "envelopeModulus"},
        {R"({"libraryEditors": ["1"]})", "libraryEditors"},
    };
    for (const auto& [json, named] : cases) {
        const Deployment deployment = Deployment::fromJson(json);
        EXPECT_TRUE(deployment.error().contains(named)) << json << qPrintable(deployment.error());
        // An error may end up in a log, so it names the setting but does not repeat the secret.
        EXPECT_FALSE(deployment.error().contains("hunter2"));
        // Not even the default address remains, so a mistake in the settings cannot quietly send
        // the program to the local platform.
        EXPECT_EQ(deployment.serviceUrl(Service::Courseware), "") << json;
    }
}

TEST(Deployment, ComesFromTheFileThatTheEnvironmentNames)
{
    const QString path = scratchPath("deployment.json");
    qputenv(Deployment::kFileVariable, path.toUtf8());
    // The file does not exist yet, and the error must say which path was tried.
    EXPECT_TRUE(Deployment::fromEnvironment().error().contains(path));

    writeFile(path.toStdString(), R"({"platformUrl": "https://a.example/"})");
    EXPECT_EQ(Deployment::fromEnvironment().platformUrl(), "https://a.example/");
    // The variable belongs to the process, so later tests would read this file too.
    qunsetenv(Deployment::kFileVariable);
}

TEST(Deployment, AScopeRedirectsTheProcess)
{
    const QString before = Deployment::current().platformUrl();
    {
        // The inner block ends the scope's life before the last check, which sees the former
        // deployment again.
        const ScopedDeployment scope(Deployment::forPlatform("http://127.0.0.1:40001"));
        EXPECT_EQ(Deployment::current().serviceUrl(Service::Update), "http://127.0.0.1:40001/");
    }
    EXPECT_EQ(Deployment::current().platformUrl(), before);
}
