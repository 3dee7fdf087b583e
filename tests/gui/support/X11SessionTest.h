// A test fixture whose tests share one X11Session for the whole suite: the X server resets
// when its last client leaves and refuses connections for a moment, which would skip the
// next test. Each test skips without an X server and ends with its parent window gone.
#pragma once

#include <gtest/gtest.h>

#include "X11Session.h"

class X11SessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { x11 = new X11Session; }
    static void TearDownTestSuite() {
        delete x11;
        x11 = nullptr;
    }
    void SetUp() override {
        if (!x11->available()) GTEST_SKIP() << "no X server";
    }
    void TearDown() override {
        if (x11->available()) x11->destroyParent();
    }

    static inline X11Session* x11 = nullptr;
};
