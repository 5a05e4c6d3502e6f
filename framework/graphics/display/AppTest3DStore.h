#pragma once

#include "framework/graphics/display/D3DTester.h"

namespace Vexa {

class VexaAppBase;

// The capability test's results in the application's settings, below "Test3D". Without an
// application (or with an empty settings key) nothing is read or kept.
class AppTest3DStore : public Test3DStore {
public:
    explicit AppTest3DStore(VexaAppBase* app) : mApp(app) {}
    bool ReadInt(const std::string& name, int& value) override;
    bool ReadText(const std::string& name, std::string& value) override;
    bool ReadBytes(const std::string& name, std::vector<uint8_t>& value) override;
    void WriteInt(const std::string& name, int value) override;
    void WriteText(const std::string& name, const std::string& value) override;
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& value) override;

private:
    VexaAppBase* mApp;
};

} // namespace Vexa
