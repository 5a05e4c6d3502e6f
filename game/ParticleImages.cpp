/*
 * Fills the shared effect-picture table from the resource registry. With no registry, the call
 * does nothing and every entry stays null.
 */
#include "game/ParticleImages.h"

#include "game/ResourceRegistry.h"

ParticleImages gParticleImages;

void LoadParticleImages() {
    if (!gResourceRegistry)
        return;
    gParticleImages.star = gResourceRegistry->GetImage("global/star");
    gParticleImages.yellowStar = gResourceRegistry->GetImage("global/yellowstar");
    gParticleImages.spark = gResourceRegistry->GetImage("global/spark");
    gParticleImages.smoke = gResourceRegistry->GetImage("global/smoke");
    gParticleImages.paw = gResourceRegistry->GetImage("global/paw");
}
