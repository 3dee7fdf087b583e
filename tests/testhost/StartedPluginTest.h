// A test fixture holding one loaded, opened and started instance of a library.
#pragma once

#include <gtest/gtest.h>

#include "TestHost.h"

class StartedPluginTest : public ::testing::Test {
protected:
    explicit StartedPluginTest(const char* library) : host(testhost::pluginPath(library)) {}

    void SetUp() override {
        ASSERT_TRUE(host.loaded()) << host.error();
        ASSERT_NE(host.instantiateAndStart(), nullptr);
    }

    testhost::TestHost host;
};
