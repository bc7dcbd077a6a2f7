#pragma once

class Transport;

namespace test_support {
class RunningPlatform;
}

namespace effects_test {

/// Fresh editor settings that name the local platform, and the transport installed as the editor's, talking to it
/// for its tenant with nobody signed in. The caller uninstalls the transport.
void useLocalPlatform(const test_support::RunningPlatform& platform, Transport& transport);

} // namespace effects_test
