// Which sides of a plug-in the build declares to carry one kind of Ambisonic channels
// (orva_add_plugin's BFORMAT_PORTS or AMBIX_PORTS), as the format entries pass it on.
#pragma once

struct PortSides {
    bool inputs;
    bool outputs;

    bool on(bool isInput) const { return isInput ? inputs : outputs; }
    bool any() const { return inputs || outputs; }
};
