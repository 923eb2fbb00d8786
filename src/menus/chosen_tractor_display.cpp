/*
 * Switches on the one display model whose position equals the shared tractor index and switches
 * the others off, again on each enable, so a choice made in between shows.
 */
#include "menus/chosen_tractor_display.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "menus/tractor_selection.h"
#include "platform/scene_object.h"

namespace furrow {

void ChosenTractorDisplay::Describe(TypeBuilder<ChosenTractorDisplay>& type) {
    type.Field("models", &ChosenTractorDisplay::models).Required();
}

void ChosenTractorDisplay::OnEnable() {
    const int chosen = TractorSelection::tractorIndex;
    for (std::size_t i = 0; i < models.size(); ++i) {
        models[i]->SetActive(static_cast<int>(i) == chosen);
    }
    // Checked after the loop, so a bad index has already hidden all the models when this throws.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= models.size()) {
        throw std::out_of_range("models has no entry " + std::to_string(chosen) + " (it has " +
                                std::to_string(models.size()) + ")");
    }
}

}  // namespace furrow
