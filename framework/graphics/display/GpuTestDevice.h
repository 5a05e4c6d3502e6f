#pragma once

#include <memory>

#include "framework/graphics/display/D3DInterface.h"
#include "framework/graphics/display/D3DTester.h"

namespace Vexa {

// The capability test's device: a hidden window with an accelerated renderer, drawing the test
// patterns into a target texture and reading them back to compare with the software path.
class GpuTestDevice : public D3DTestDevice {
public:
    GpuTestDevice();
    ~GpuTestDevice() override;
    bool Open(std::string& error) override;
    D3DDeviceFacts GetFacts() override;
    bool RunPatterns(std::string& error) override;

    // How far a channel of the card's result may lie from the software path's.
    static constexpr int kTolerance = 8;

private:
    std::unique_ptr<MemoryImage> mScreen;
    std::unique_ptr<D3DInterface> mD3D;
};

} // namespace Vexa
