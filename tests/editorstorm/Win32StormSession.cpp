// The storm on an editor library in a real Win32 window inside a parent window of the test.
#include "StormSession.h"
#include "Win32Session.h"

namespace {

class Win32StormSession : public StormSession {
public:
    explicit Win32StormSession(const std::string& library) : plugin(testhost::pluginPath(library)) {
        if (!plugin.loaded() || !plugin.instantiateAndStart()) return;
        ERect* rect = nullptr;
        if (plugin.dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect) return;
        widthPx = rect->right - rect->left;
        heightPx = rect->bottom - rect->top;
        parent = win32test::createParentWindow(widthPx, heightPx, "Storm");
    }
    ~Win32StormSession() override {
        plugin.close();
        if (parent) win32test::destroyWindow(parent);
    }
    bool available() const override { return true; }
    testhost::TestHost& host() override { return plugin; }
    storm::EditorWindow window() override {
        return {[this] { return parent && plugin.dispatch(effEditOpen, 0, 0, parent) == 1; },
                [this] {
                    win32test::pumpMessages();
                    plugin.dispatch(effEditIdle);
                },
                [this] { return win32test::capture(win32test::childWindow(parent), widthPx, heightPx); },
                [this] {
                    plugin.dispatch(effEditClose);
                    win32test::pumpMessages();
                }};
    }

private:
    testhost::TestHost plugin;
    void* parent = nullptr;
    int widthPx = 0, heightPx = 0;
};

}  // namespace

std::unique_ptr<StormSession> openStormSession(const std::string& library) {
    return std::make_unique<Win32StormSession>(library);
}
