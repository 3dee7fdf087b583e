/*
 * Gives the editor its life cycle: binding to the plug-in, opening and closing the frame, moving
 * values between the plug-in and its controls, and keeping drawing and host idle going during
 * drags. An open runs openFrame (close, clear the change marks, beginOpen, a new frame), then the
 * concrete editor's addViews, then opens the gate. deleteFrame shuts the gate before anything is
 * deleted. Marks set by parameterChanged are taken at idle and turned into control updates. When
 * the frame's scale differs from the current one, idle rebuilds the frame.
 */
#include "GuiEditor.h"

#include <memory>
#include <string>
#include <vector>

#include "AudioEffectX.h"
#include "Bitmap.h"
#include "DrawContext.h"
#include "EditorFrame.h"
#include "KnobMode.h"
#include "NativeWidgets.h"
#include "ParameterMetadata.h"
#include "Platform.h"
#include "SplashOverlay.h"

namespace {
// Drag timing in milliseconds: an early pass sleeps 4 ms, idle runs once a pass is within 50 ms of
// the due time, and the next due time is 100 ms after that pass.
constexpr std::uint32_t kDragPollMs = 4;
constexpr std::uint32_t kDragIdleIntervalMs = 100;
constexpr std::uint32_t kDragIdleEarlyMs = 50;

// Tick comparison that survives the 49-day wrap of a 32-bit millisecond counter.
bool earlier(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) < 0; }
}  // namespace

// Starting the due time at now lets the first drag pass run idle at once.
GuiEditor::GuiEditor(AudioEffectX* plugin) : PluginEditor(plugin), nextIdleTime(platform::tickCountMs()) {
    if (effect) {
        // A negative parameter count gives no marks, so no parameter is ever marked.
        parameterCount = effect->getAeffect()->numParams > 0 ? effect->getAeffect()->numParams : 0;
        changed.reset(new std::atomic<bool>[std::size_t(parameterCount)]);
        for (std::int32_t i = 0; i < parameterCount; ++i) changed[i].store(false, std::memory_order_relaxed);
        effect->setEditor(this);
        effect->setFlag(effFlagsHasEditor, true);
    }
    platform::initialiseComponentObjects();
}

GuiEditor::~GuiEditor() {
    // A host that never sent effEditClose still gets its window back.
    deleteFrame();
    // These bitmaps are released only after deleteFrame has deleted the views that draw them.
    bitmapsForLife.releaseAll();
    platform::uninitialiseComponentObjects();
}

Bitmap* GuiEditor::useBackground(int resourceId) {
    background = keepBitmap(resourceId);
    rect.top = 0;
    rect.left = 0;
    // The designed size is the background's: a 400 x 300 bitmap gives bottom 300, right 400.
    rect.bottom = std::int16_t(background->getHeight());
    rect.right = std::int16_t(background->getWidth());
    return background;
}

std::int32_t GuiEditor::getRect(ERect** out) {
    if (!out) return 0;
    const DisplayScale scale = currentScale();
    // scaledRect is a member so the pointer handed out stays valid; at 150 % a 400 x 300 design
    // answers about 600 x 450.
    scaledRect = ERect{0, 0, std::int16_t(scale.toDevice(rect.bottom)), std::int16_t(scale.toDevice(rect.right))};
    *out = &scaledRect;
    return 1;
}

DisplayScale GuiEditor::currentScale() {
    if (chosenScalePercent) return DisplayScale(chosenScalePercent);
    // The screen's DPI is read once and kept; a later choice by the host or the user overrides it.
    if (!detectedScalePercent) detectedScalePercent = DisplayScale::fromDpi(platform::screenDpi(systemWindow)).getPercent();
    return DisplayScale(detectedScalePercent);
}

bool GuiEditor::setHostScale(float factor) {
    chooseScale(DisplayScale::fromFactor(factor));
    return true;
}

// Only records the choice; idle notices the frame's scale differs and rebuilds it.
void GuiEditor::chooseScale(DisplayScale scale) { chosenScalePercent = scale.getPercent(); }

void GuiEditor::backgroundClicked(DrawContext* context, Point where) {
    if (!context) return;
    const int buttons = context->readMouseButtons();
    const bool right = (buttons & platform::kRightButton) != 0;
    // With no title strip set (height 0), no left-click passes this test.
    const bool inTitleStrip = (buttons & platform::kLeftButton) && where.v >= 0 && where.v < titleStripHeightPx;
    if (right || inTitleStrip) showScaleMenu(context, where, right);
}

void GuiEditor::showScaleMenu(DrawContext* context, Point where, bool rightButton) {
    if (!frame || !frame->getWindow()) return;
    std::vector<platform::PopupMenuItem> items(1);
    items[0].kind = platform::PopupMenuItem::kTitle;
    items[0].label = "Editor size";
    const int current = currentScale().getPercent();
    for (int percent : DisplayScale::kPercents) {
        platform::PopupMenuItem item;
        item.label = std::to_string(percent) + " %";
        item.id = percent;
        item.checked = percent == current;
        items.push_back(item);
    }
    // where is in designed pixels: it is mapped to window pixels, then moved by the window's
    // screen origin to reach screen coordinates.
    const Point origin = platform::windowScreenOrigin(frame->getWindow());
    const Point at = context->toDevice(where).offset(origin.h, origin.v);
    const int chosen = platform::trackPopupMenu(frame->getWindow(), items, at, current, rightButton);
    // Only a positive answer is taken as a percent; anything else leaves the scale as it was.
    if (chosen > 0) chooseScale(DisplayScale(chosen));
}

void GuiEditor::reopenAtCurrentScale() {
    // The host's window is kept so the rebuilt frame goes into the same parent.
    void* parent = systemWindow;
    close();
    open(parent);
    ERect* size = nullptr;
    getRect(&size);
    // The host is told the new device size (width, height) after the frame is rebuilt.
    if (effect && size) effect->sizeWindow(size->right, size->bottom);
}

std::int32_t GuiEditor::open(void* parent) {
    openFrame(parent, background);
    addViews();
    // The gate opens last, so parameterChanged cannot touch controls while addViews is still
    // building them.
    openControls();
    return 1;
}

void GuiEditor::close() { deleteFrame(); }

std::int32_t GuiEditor::beginOpen(void* parent) {
    markForRefresh();
    PluginEditor::open(parent);
    return 0;
}

void GuiEditor::openFrame(void* parent, Bitmap* frameBackground) {
    close();
    // The controls about to be made read the plug-in's values; only changes from here on
    // need setting again. Taken like updateChangedControls takes them (a change whose mark
    // this takes is seen by the controls' reads), never overwritten.
    for (std::int32_t i = 0; i < parameterCount; ++i) changed[i].exchange(false, std::memory_order_acquire);
    beginOpen(parent);
    // The frame is built at currentScale, so idle sees no difference until the scale is chosen
    // again.
    frame = new EditorFrame(wholeEditor(), parent, this, currentScale());
    frame->setBackgroundBitmap(frameBackground);
}

void GuiEditor::addView(View* view) { frame->addView(view); }

float GuiEditor::tableDefault(std::int32_t parameter) const {
    parammeta::Description description{};
    description.index = parameter;
    // Only an answer of 1 means the description was filled in.
    if (!effect || effect->vendorSpecific(parammeta::kCallIndex, parammeta::kDescribe, &description, 0.0f) != 1)
        return 0.5f;
    return static_cast<float>(description.defaultValue);
}

void GuiEditor::showParameter(Control* control, std::int32_t parameter, ShownValue shown) {
    const float stored = effect->getParameter(parameter);
    control->setValue(shown ? shown(stored) : stored);
    addView(control);
}

void GuiEditor::addSplash(const Rect& clickArea, std::int32_t tag, Bitmap* picture) {
    addView(new SplashOverlay(clickArea, this, tag, picture, wholeEditor(), Point()));
}

void GuiEditor::deleteFrame() {
    // The gate is shut first so an audio-thread parameterChanged cannot reach controls while they
    // are being deleted.
    gate.shut();
    delete frame;
    frame = nullptr;
    bindings.clear();
    bitmapsWhileOpen.releaseAll();
}

void GuiEditor::idle() {
    // Guards re-entry: masterIdle during a drag may lead the host back into idle.
    if (inHostIdle) return;
    if (frame) frame->pumpWindowEvents();
    PluginEditor::idle();
    if (frame) {
        updateChangedControls();
        frame->idle();
    }
    // Not from inside a drag or a menu: the frame is in use there.
    if (frame && !inDragService && frame->getScale() != currentScale()) reopenAtCurrentScale();
}

// The mark is taken before the value is read: a change whose mark this pass takes is seen
// by the read (release and acquire pair), and a later change leaves its mark for the next
// idle, so controls end at the plug-in's last value even when this pass raced with it.
void GuiEditor::updateChangedControls() {
    for (std::int32_t i = 0; i < parameterCount; ++i) {
        if (!changed[i].exchange(false, std::memory_order_acquire)) continue;
        // While the gate is shut the controls are not set, but the mark has already been taken.
        const ControlsPass pass(gate);
        if (pass) updateControls(i);
    }
}

std::int32_t GuiEditor::setKnobMode(std::int32_t mode) {
    setEditorKnobMode(mode);
    return 1;
}

bool GuiEditor::wheel(float distance) {
    if (!frame || !frame->getWindow()) return false;
    std::unique_ptr<Canvas> canvas = platform::windowCanvas(frame->getWindow());
    DrawContext context(frame, canvas.get(), frame->getWindow());
    return frame->onWheel(&context, Point(0, 0), distance);
}

void GuiEditor::parameterChanged(std::int32_t index, float) {
    // The mark is stored before the pass, so a change refused by a shut gate is still set by a
    // later idle.
    if (index >= 0 && index < parameterCount) changed[index].store(true, std::memory_order_release);
    {
        const ControlsPass pass(gate);
        if (pass) updateControls(index);
    }
    markForRefresh();
}

void GuiEditor::updateControls(std::int32_t index) {
    if (effect) bindings.show(*effect, index);
}

void GuiEditor::controlChanged(DrawContext* context, Control* control) {
    if (!bindings.edits(control)) return;  // a splash area, a label: nothing of the plug-in's
    const std::int32_t parameter = control->getTag();
    // The other controls of the same parameter are then updated and drawn at once.
    effect->setParameterAutomated(parameter, control->getValue());
    bindings.updateEditors(context, parameter);
    markForRefresh();
}


void GuiEditor::serviceDuringDrag() {
    std::uint32_t now = platform::tickCountMs();
    // With a due time of 1000, a pass at 940 sleeps to 944, which is still before 950, and
    // returns; a pass at 947 reaches 951 and runs idle.
    if (earlier(now, nextIdleTime)) {
        platform::sleepMs(kDragPollMs);
        now += kDragPollMs;
        if (earlier(now, nextIdleTime - kDragIdleEarlyMs)) return;
    }
    // The flag keeps idle from rebuilding the frame in the middle of the drag.
    inDragService = true;
    idle();
    inDragService = false;
    platform::dispatchOnePendingPaint();
    nextIdleTime = now + kDragIdleIntervalMs;
    // The flag makes idle return at once if the host's idle calls back into the editor.
    inHostIdle = true;
    if (effect) effect->masterIdle();
    inHostIdle = false;
}
