#pragma once

// The store's review request. The map asks it at most once per
// installation; here it opens the game's store page (ServicesConfig).
class IOSReviewRequest {
public:
    static void RequestReview();
};
