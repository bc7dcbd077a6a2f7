#pragma once

#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <optional>

namespace test_support {

/// Gives each test a home of its own.
class HomePerTest : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo&) override { m_home.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { m_home.reset(); }

private:
    std::optional<TemporaryHome> m_home;
};

} // namespace test_support
