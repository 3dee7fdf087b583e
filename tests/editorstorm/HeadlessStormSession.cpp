// The storm on an editor library's headless twin, loaded as a host loads it.
#include "StormSession.h"
#include "TwinEditor.h"

namespace {

class HeadlessStormSession : public StormSession {
public:
    explicit HeadlessStormSession(const std::string& library) : twin(library) {
        if (twin.host.loaded()) twin.host.instantiateAndStart();
    }
    bool available() const override { return true; }
    testhost::TestHost& host() override { return twin.host; }
    storm::EditorWindow window() override {
        return {[this] { return twin.open(); }, [this] { twin.idle(); }, [this] { return twin.pixels(); },
                [this] { twin.close(); }};
    }

private:
    TwinEditor twin;
};

}  // namespace

std::unique_ptr<StormSession> openStormSession(const std::string& library) {
    headless::reset();
    return std::make_unique<HeadlessStormSession>(library);
}
