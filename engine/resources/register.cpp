/*
 * Passes registration on to the template loader, the only one here.
 */
#include "engine/resources/register.h"

#include "engine/resources/template.h"

namespace dw {
void RegisterResourceLoaders() { RegisterTemplateLoader(); }
}  // namespace dw
