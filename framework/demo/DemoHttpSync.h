#pragma once

#include <string>

#include "framework/net/HTTPTransfer.h"

namespace Vexa {

class Demo;

// HTTP transfer results in a demo: every polled result is recorded; during playback the recorded
// result of the same transfer replaces the network.
class DemoHttpSync : public HTTPTransferSync {
public:
    explicit DemoHttpSync(Demo* demo) : mDemo(demo) {}
    ~DemoHttpSync() override;
    DemoHttpSync(const DemoHttpSync&) = delete;
    DemoHttpSync& operator=(const DemoHttpSync&) = delete;

    bool ReplacesNetwork() const override;
    void SyncResult(int transferId, int& state, std::string& content) override;

private:
    Demo* mDemo;
};

} // namespace Vexa
