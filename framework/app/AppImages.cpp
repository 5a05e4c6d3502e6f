#include "framework/app/VexaAppBase.h"

namespace Vexa {

// The application keeps every live image so it can drop and rebuild display surfaces.
void VexaAppBase::AddImage(Image* image) { mImageSet.insert(image); }
void VexaAppBase::RemoveImage(Image* image) { mImageSet.erase(image); }

} // namespace Vexa
