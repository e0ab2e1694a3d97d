#pragma once

namespace duskwell {

// Pets, their abilities, the pet window and the markers; plugs the pet boxes into the pets.
void RegisterPetComponents();

}  // namespace duskwell
