#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Slider;

// A plain counter with its own bar: the scene calls CollectItem for each collection, and the level
// completes at the first call that reaches `totalItemsTOCollect`.
class ProgressScript : public Component {
public:
    // The fraction collected, 0 to 1.
    Ref<Slider> progressBar;
    int totalItemsTOCollect = 0;
    int itemsCollected = 0;

    static void Describe(TypeBuilder<ProgressScript>& type);

protected:
    void OnStart() override;

public:
    void CollectItem();
    // A target of 0 or less shows an empty bar.
    void UpdateProgressBar();

private:
    bool completed_ = false;
};

}  // namespace furrow
