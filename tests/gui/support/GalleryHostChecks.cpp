/*
 * Checks shared by the gallery tests, run against a TestHost that drives the gallery plug-in. The
 * click and drag tables are static and built on first use. Each expectEvery helper clears the
 * host's calls before every entry, lets the caller perform the gesture in its own way, and then
 * checks the stored value together with the automation and edit-gesture calls.
 */
#include "GalleryHostChecks.h"

#include <gtest/gtest.h>

#include "GalleryReference.h"
#include "GestureChecks.h"

// Reads parameters 0 to kGalleryParamCount - 1 in index order.
std::vector<float> galleryValues(testhost::TestHost& host) {
    std::vector<float> v;
    for (int i = 0; i < kGalleryParamCount; ++i) v.push_back(host.getParameter(i));
    return v;
}

// ASSERT stops the check before rect is dereferenced when the dispatch fails or leaves the pointer
// null.
void expectGalleryEditorSize(testhost::TestHost& host) {
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, kGalleryWidthPx);
    EXPECT_EQ(rect->bottom - rect->top, kGalleryHeightPx);
}

const std::vector<GalleryClick>& galleryClicks() {
    static const std::vector<GalleryClick> clicks = {{32, 32, kStripFrame, 0.25f},
                                                     {84, 26, kToggle, 1.0f},
                                                     {130, 20, kSwatchClicks, 0.1f},
                                                     {190, 50, kCornerClicks, 0.1f}};
    return clicks;
}

// The click's frame point is streamed into each message, so a failure names the click. Exactly one
// automate call is expected, and it must carry the clicked parameter's index.
void expectClickStored(testhost::TestHost& host, const GalleryClick& click) {
    EXPECT_FLOAT_EQ(host.getParameter(click.param), click.expected) << click.h << "," << click.v;
    const auto automated = host.callsWith(audioMasterAutomate);
    ASSERT_EQ(automated.size(), 1u) << click.h << "," << click.v;
    EXPECT_EQ(automated[0].index, click.param);
    EXPECT_TRUE(host.editGesturesBalanced());
}

// Each path repeats its last point. The fader's expected value works out as 1 - 73/147, about
// 0.5034, checked to within 1e-4.
const std::vector<GalleryDrag>& galleryDrags() {
    static const std::vector<GalleryDrag> drags = {
        {{28, 177}, {{34, 180}, {38, 184}, {39, 188}, {39, 188}}, kKnob, 0.25f, 0.03f},
        {{66, 175}, {{66, 200}, {66, 230}, {66, 248}, {66, 248}}, kFader, 1.0f - 73.0f / 147.0f, 1e-4f}};
    return drags;
}

void expectDragStored(testhost::TestHost& host, const GalleryDrag& drag) {
    expectOneDragGesture(host, drag.param, drag.expected, drag.tolerance);
}

// Clearing before each drag keeps the calls of earlier drags out of the checks.
void expectEveryDragStored(testhost::TestHost& host, const std::function<void(const GalleryDrag&)>& drag) {
    for (const GalleryDrag& d : galleryDrags()) {
        host.clearCalls();
        drag(d);
        expectDragStored(host, d);
    }
}

// Clearing before each click keeps the single automate call expected per click unambiguous.
void expectEveryClickStored(testhost::TestHost& host, const std::function<void(const GalleryClick&)>& click) {
    for (const GalleryClick& c : galleryClicks()) {
        host.clearCalls();
        click(c);
        expectClickStored(host, c);
    }
}
