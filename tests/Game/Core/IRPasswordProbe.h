#pragma once
// What tests read of a password: its text.
#include "Game/Core/IRPassword.h"

class IRPasswordProbe {
public:
    explicit IRPasswordProbe(const IRPassword& password) : m_password(password) {}
    const char* Text() const { return m_password.m_text; }

private:
    const IRPassword& m_password;
};
