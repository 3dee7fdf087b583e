// The size a host reads before it opens an editor: effEditGetRect answers 1 and a rectangle
// of the given width and height. Call through ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include "TestHost.h"

inline void expectEditorRect(testhost::TestHost& host, int widthPx, int heightPx) {
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right - rect->left, widthPx);
    EXPECT_EQ(rect->bottom - rect->top, heightPx);
}
