#pragma once

/// Sets a flag for the length of a scope, and puts back what it was.
class FlagScope
{
public:
    explicit FlagScope(bool& flag, bool value = true)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = value;
    }
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};
