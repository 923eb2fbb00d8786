#pragma once

namespace furrow {

// How the first analytics service's dependency check ended.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// "Available", "UnavailablePermission", ...
const char* DependencyStatusName(DependencyStatus status);

}  // namespace furrow
