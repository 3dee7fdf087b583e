// The toolkit-based editor base. Binds itself to the plug-in (sets the plug-in's editor
// pointer and effFlagsHasEditor), owns an EditorFrame while open, redraws dirty views at
// idle and keeps drawing and host idle going during mouse drags (serviceDuringDrag).
//
// A concrete editor says only what is its own. Its constructor names its art: the
// background (useBackground, which also gives the editor its size) and the bitmaps it
// keeps (keepBitmap). Its addViews lays out one open: controls that edit a parameter
// through addParameterControl, controls that only show one through addParameterDisplay,
// everything else through addView, bitmaps needed only while open through
// bitmapWhileOpen. The base opens and closes the frame, starts every bound control at the
// plug-in's value and sets it again on every change, hands the user's changes of
// parameter controls to the plug-in (controlChanged) and releases the bitmaps it loaded.
// Editors that build their frame themselves override open and close instead, starting
// their open with beginOpen or openFrame.
//
// Threads: everything runs on the host's UI thread, except parameterChanged, which a
// plug-in may call from its audio thread: it marks the parameter as changed and, inside a
// ControlsPass, stores control values (relaxed atomics). The pass keeps deleteFrame from
// deleting the controls while it is held; the audio thread never waits for it.
//
// Display scale: the editor draws at 100, 150 or 200 %. The scale is the last one chosen
// by the host (setHostScale) or by the user (the size menu: a right-click on the
// background, or a click on a free part of the title strip), else the screen's, read once.
// getRect answers the size at that scale; a change while open rebuilds the frame at the
// next host idle and asks the host to resize its window.
//
// No change is lost: a change that lands while the frame is being built (the pass is shut
// then) or while the UI thread is setting the same controls is still marked, and the next
// idle sets the controls of every marked parameter again from the plug-in's value.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "AEffect.h"
#include "Control.h"
#include "DisplayScale.h"
#include "FrameGate.h"
#include "Geometry.h"
#include "HeldBitmaps.h"
#include "ParameterBindings.h"
#include "PluginEditor.h"

class AudioEffectX;
class Bitmap;
class EditorFrame;
class View;

class GuiEditor : public PluginEditor, public ControlListener {
public:
    explicit GuiEditor(AudioEffectX* effect);
    ~GuiEditor() override;

    // [ui-thread] The host's editor calls, through the plug-in's dispatcher.
    std::int32_t getRect(ERect** rect) override;
    // Closes what a previous open left, builds the frame on the background, lets the
    // editor add its views and from then on lets parameterChanged set the controls.
    // Answers 1.
    std::int32_t open(void* parent) override;
    // Deletes the frame with its views and releases the bitmaps loaded for the open.
    void close() override;
    void idle() override;
    // [ui-thread] Stores the process-wide knob mode; answers 1.
    std::int32_t setKnobMode(std::int32_t mode) override;
    // [ui-thread]
    bool wheel(float distance) override;
    // [ui-thread] Takes the nearest of 100, 150 and 200 % to the host's factor.
    bool setHostScale(float factor) override;
    // [ui-thread] Chooses the scale as the size menu does.
    void chooseScale(DisplayScale scale);
    // [ui-thread] The scale getRect answers for and the next open draws at.
    DisplayScale currentScale();
    // [ui-thread] A click no view took: the size menu on a right-click, or on a left-click
    // inside the title strip.
    void backgroundClicked(DrawContext* context, Point where);
    // [thread-safe] Marks the parameter as changed and sets its controls while the editor
    // is open.
    void parameterChanged(std::int32_t index, float value) override;
    // [ui-thread] A parameter control's new value goes to the plug-in as automation and the
    // parameter's controls draw at once; other controls' changes stay in the editor.
    void controlChanged(DrawContext* context, Control* control) override;
    // [ui-thread]
    // [ui-thread] Called once per pass of a control's drag loop: sleeps 4 ms, and about every 50 ms
    // redraws dirty views, lets one window paint and gives the host an idle call.
    void serviceDuringDrag();

    EditorFrame* getFrame() const { return frame; }
    bool isInHostIdle() const { return inHostIdle; }

protected:
    using ControlsPass = FrameGate::Pass;
    using ShownValue = ParameterBindings::ShownValue;

    // [ui-thread] Constructor calls: the background (the editor takes its size) and the
    // other bitmaps of the editor's life, released with the editor.
    Bitmap* useBackground(int resourceId);
    Bitmap* keepBitmap(int resourceId) { return bitmapsForLife.load(resourceId); }

    // [ui-thread] Adds the editor's views to the new frame; called by open. Empty here.
    virtual void addViews() {}
    // [ui-thread] addViews calls. A bitmap released at close; the frame's views, later ones
    // drawn over earlier ones.
    Bitmap* bitmapWhileOpen(int resourceId) { return bitmapsWhileOpen.load(resourceId); }
    void addView(View* view);
    // The control of the parameter of its tag: starts at the plug-in's value, follows it,
    // and the user's changes reach the plug-in.
    template <class SomeControl>
    SomeControl* addParameterControl(SomeControl* control) {
        bindings.addEditor(control);
        showParameter(control, control->getTag(), nullptr);
        return control;
    }
    // [ui-thread] The host value a new program holds for `parameter`, as the plug-in's
    // parameter table declares it (asked through ParameterMetadata.h's describe call); a
    // control's own default (0.5) when the plug-in gives none.
    float tableDefault(std::int32_t parameter) const;
    // A control that shows `parameter`'s value (through `shown` when given) and edits
    // nothing.
    template <class SomeControl>
    SomeControl* addParameterDisplay(SomeControl* control, std::int32_t parameter, ShownValue shown = nullptr) {
        bindings.addDisplay(control, parameter, shown);
        showParameter(control, parameter, shown);
        return control;
    }
    // A click area that shows `picture` over the whole editor until the next click.
    void addSplash(const Rect& clickArea, std::int32_t tag, Bitmap* picture);
    // The editor's rectangle in its own coordinates.
    Rect wholeEditor() const { return Rect(0, 0, rect.right, rect.bottom); }
    // [ui-thread] Constructor call of editors whose art has a title strip across the top.
    void useTitleStrip(int heightPx) { titleStripHeightPx = heightPx; }

    // [ui-thread] The host's side of every open: marks for refresh and keeps the host's
    // window. Answers 0.
    std::int32_t beginOpen(void* parent);
    // [ui-thread] Starts an open: closes first (a second open without close rebuilds
    // everything), then beginOpen, then a new frame in `parent` with `background`.
    void openFrame(void* parent, Bitmap* background);
    // [ui-thread] Ends an open: parameterChanged may set the controls from here on.
    void openControls() { gate.open(); }
    // [thread-safe] Sets the controls of parameter `index` to the plug-in's value; called
    // only while the controls exist. An editor with views that follow parameters outside
    // the bound controls (the encoder's source views) adds to it.
    virtual void updateControls(std::int32_t index);
    // [ui-thread] Shuts out parameterChanged, waits for one in progress to leave, then
    // deletes the frame with its views and windows and forgets the bound controls.
    void deleteFrame();

    ERect rect{};  // designed size
    EditorFrame* frame = nullptr;
    std::uint32_t nextIdleTime;
    bool inHostIdle = false;

private:
    // [ui-thread] Sets the controls of every parameter marked since the last call.
    void updateChangedControls();
    // [ui-thread] Starts a bound control at the plug-in's value and adds it to the frame.
    void showParameter(Control* control, std::int32_t parameter, ShownValue shown);
    // [ui-thread] Shows the size menu at `where` and takes the user's choice.
    void showScaleMenu(DrawContext* context, Point where, bool rightButton);
    // [ui-thread] Builds the open frame again at the current scale and asks the host to
    // resize its window.
    void reopenAtCurrentScale();

    FrameGate gate;
    // One mark per plug-in parameter: set by parameterChanged before it touches a control,
    // taken by the UI thread before it reads the plug-in's value.
    std::int32_t parameterCount = 0;
    std::unique_ptr<std::atomic<bool>[]> changed;
    // Changed only while the gate is shut.
    ParameterBindings bindings;
    Bitmap* background = nullptr;
    ERect scaledRect{};  // what getRect answers
    int chosenScalePercent = 0;    // the host's or the user's; 0: none yet
    int detectedScalePercent = 0;  // the screen's, read once; 0: not read
    int titleStripHeightPx = 0;
    bool inDragService = false;
    HeldBitmaps bitmapsForLife;
    HeldBitmaps bitmapsWhileOpen;
};
