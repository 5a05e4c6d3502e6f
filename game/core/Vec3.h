#pragma once

// Position or scale of a scene object; z is carried along and copied but never drawn.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
