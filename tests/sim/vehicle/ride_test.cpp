#include <cstdio>

#include "RideFixture.h"
#include "core/GameData.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

using namespace ride_test;

TEST(Explore, FlatThrottle) {
    Ride ride(Tracks::flat());
    ASSERT_NE(ride.motor(), nullptr);
    ride.run(25);
    std::printf("rest: pos %.3f %.3f %.3f pitch %.2f wheels %d %d\n", ride.position().x, ride.position().y,
                ride.position().z, ride.pitch(), ride.motor()->frontWheel != nullptr, ride.motor()->backWheel != nullptr);
    ride.controls().startAcc();
    for (int i = 0; i < 20; ++i) {
        ride.runFor(0.5f);
        std::printf("t %.1f z %.2f y %.2f vz %.2f pitch %.1f front %d back %d fail %d\n", (i + 1) * 0.5f, ride.position().z,
                    ride.position().y, ride.velocity().z, ride.pitch(), ride.motor()->frontWheel->isContact,
                    ride.motor()->backWheel->isContact, GameData::isFail);
    }
}
