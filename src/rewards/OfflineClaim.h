#pragma once
#include "platform/SingleInstance.h"
#include "rewards/OfflineEarnings.h"

// The offline earnings offered at this start and whether they were paid: once per run, only in memory.
// The offline panel owns the one in use and fills it when it makes the offer; the claim command pays it.
class OfflineClaim : public SingleInstance<OfflineClaim> {
  public:
    OfflineClaim() = default;
    OfflineClaim(const OfflineClaim&) = default;
    OfflineClaim& operator=(const OfflineClaim&) = default;

    OfflineEarnings::Offer offer;
    bool offered = false;
    bool paid = false;

    void make(OfflineEarnings::Offer o) {
        offer = std::move(o);
        offered = true;
    }
};
