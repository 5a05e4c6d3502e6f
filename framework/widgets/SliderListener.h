#pragma once

namespace Vexa {

// Receives slider movements by the id the slider's creator gave it; value in [0, 1].
class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void OnSliderChanged(int /*id*/, double /*value*/) {}
};

} // namespace Vexa
