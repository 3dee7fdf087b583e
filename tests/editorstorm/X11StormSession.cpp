// The storm on an editor library in a real X11 window inside a parent window of the test.
#include "StormSession.h"
#include "X11Session.h"

namespace {

class X11StormSession : public StormSession {
public:
    explicit X11StormSession(const std::string& library) : plugin(testhost::pluginPath(library)) {
        if (!x11.available() || !plugin.loaded() || !plugin.instantiateAndStart()) return;
        ERect* rect = nullptr;
        if (plugin.dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect) return;
        widthPx = rect->right - rect->left;
        heightPx = rect->bottom - rect->top;
        x11.createParent(widthPx, heightPx);
    }
    bool available() const override { return x11.available(); }
    testhost::TestHost& host() override { return plugin; }
    storm::EditorWindow window() override {
        return {[this] { return plugin.dispatch(effEditOpen, 0, 0, x11.parentHandle()) == 1; },
                [this] {
                    plugin.dispatch(effEditIdle);
                    x11.sync();
                },
                [this] { return x11.capture(widthPx, heightPx); },
                [this] {
                    plugin.dispatch(effEditClose);
                    x11.sync();
                }};
    }

private:
    X11Session x11;
    testhost::TestHost plugin;
    int widthPx = 0, heightPx = 0;
};

}  // namespace

std::unique_ptr<StormSession> openStormSession(const std::string& library) {
    return std::make_unique<X11StormSession>(library);
}
