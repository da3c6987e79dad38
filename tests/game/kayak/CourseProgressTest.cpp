#include "game/kayak/CourseProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

// Twenty metres north, then twenty east: a right-angled bend.
CourseProgress Bend() {
    return CourseProgress({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, {20.0f, 0.0f, 20.0f}});
}

TEST(CourseProgressTest, MeasuresAlongTheLineAndAsideOfItOnTheWatersPlane) {
    const CourseProgress course = Bend();
    EXPECT_FLOAT_EQ(course.Length(), 40.0f);
    struct Case {
        Vector3 at;
        float along;
        float aside;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},    {{3.0f, 0.0f, 10.0f}, 10.0f, 3.0f},
        {{-2.0f, 5.0f, 15.0f}, 15.0f, 2.0f},                                     // heights do not count
        {{10.0f, 0.0f, 18.0f}, 30.0f, 2.0f}, {{0.0f, 0.0f, -5.0f}, 0.0f, 5.0f},  // before the source
        {{25.0f, 0.0f, 20.0f}, 40.0f, 5.0f},                                     // past the end
    };
    for (const Case& c : cases) {
        const CourseProgress::Place place = course.Locate(c.at);
        EXPECT_NEAR(place.along, c.along, 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(place.aside, c.aside, 1e-4f) << c.at.x << "," << c.at.z;
    }
}

// Straight from the start, a boat past the bend would be no further down
// the river than one just before it.
TEST(CourseProgressTest, ABoatPastTheBendIsFurtherDownThanOneBeforeItAtTheSameStraightDistance) {
    const CourseProgress course = Bend();
    const Vector3 beforeBend{0.0f, 0.0f, 19.0f};
    const Vector3 pastBend{12.0f, 0.0f, 14.73f};
    EXPECT_NEAR(beforeBend.Magnitude(), pastBend.Magnitude(), 0.05f);
    EXPECT_GT(course.Along(pastBend), course.Along(beforeBend) + 10.0f);
}

TEST(CourseProgressTest, ALineOfLessThanTwoPointsMeasuresEveryPlaceAsTheStart) {
    for (const std::vector<Vector3>& line :
         {std::vector<Vector3>{}, std::vector<Vector3>{{1.0f, 0.0f, 1.0f}}}) {
        const CourseProgress course(line);
        EXPECT_EQ(course.Along({5.0f, 0.0f, 5.0f}), 0.0f);
        EXPECT_EQ(course.Length(), 0.0f);
    }
}

}  // namespace
