// A test of one library's plug-in, loaded and started before every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestHost.h"

class StartedPluginTest : public ::testing::Test {
protected:
    explicit StartedPluginTest(const std::string& library) : host(testhost::pluginPath(library)) {}
    void SetUp() override {
        ASSERT_TRUE(host.loaded()) << host.error();
        ASSERT_NE(host.instantiateAndStart(), nullptr);
    }

    testhost::TestHost host;
};
