/*
 * Converts the advert enums to text and banner positions back again. One table serves both
 * directions for positions, so a name written by positionName is read back by parsePosition.
 */
#include "platform/AdService.h"

namespace {
struct PositionName {
    AdService::BannerPosition position;
    const char* name;
};
constexpr PositionName kPositions[] = {
    {AdService::BannerPosition::TopLeft, "top_left"},
    {AdService::BannerPosition::TopCenter, "top_center"},
    {AdService::BannerPosition::TopRight, "top_right"},
    {AdService::BannerPosition::BottomLeft, "bottom_left"},
    {AdService::BannerPosition::BottomCenter, "bottom_center"},
    {AdService::BannerPosition::BottomRight, "bottom_right"},
    {AdService::BannerPosition::Center, "center"},
};
}  // namespace

const char* AdService::stateName(CompletionState state) {
    switch (state) {
        case CompletionState::Completed:
            return "completed";
        case CompletionState::Skipped:
            return "skipped";
        // Leaves the switch for the shared return, which also answers for a value outside the
        // enum.
        case CompletionState::Unknown:
            break;
    }
    return "unknown";
}

const char* AdService::positionName(BannerPosition position) {
    for (const PositionName& p : kPositions)
        if (p.position == position) return p.name;
    // Fallback for a value that has no entry in the table.
    return "bottom_center";
}

bool AdService::parsePosition(const std::string& name, BannerPosition& out) {
    for (const PositionName& p : kPositions)
        if (name == p.name) {
            out = p.position;
            return true;
        }
    // Names must match exactly, case included; on failure `out` keeps the caller's value.
    return false;
}
