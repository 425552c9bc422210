// Headless ride speed: simulated seconds per CPU second for 60 s of riding the motorcycle and
// rider (no race flow, no drawing): full throttle over a course of kickers, leaning in the air
// to land level. The ride must stay on its wheels; a crashed one would time the loose rider
// instead.
#include <benchmark/benchmark.h>

#include <ctime>

#include "RideFixture.h"
#include "core/GameData.h"
#include "engine/core/Time.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Flat stretches with a 2 m kicker every 120 m.
ride_test::Profile course() {
    ride_test::Profile p{{-50.f, 0.f}};
    for (int k = 0; k < 12; ++k) {
        float z0 = 60.f + 120.f * k;
        for (glm::vec2 q : ride_test::Tracks::kicker2m(30.f))
            if (q.x > 59.f && q.x < 100.f) p.push_back({q.x - 60.f + z0, q.y});
    }
    p.push_back({2000.f, 0.f});
    return p;
}

void BM_HeadlessRide60s(benchmark::State& state) {
    ride_test::Profile track = course();
    double simulated = 0.0, cpu = 0.0;
    for (auto _ : state) {
        ride_test::Ride ride(track, ride_test::Selection{2, 6, 6, 6, 6});
        double t0 = cpuSeconds();
        float start = eng::Time::time;
        ride.controls().startAcc();
        while (eng::Time::time - start < 60.f) {
            ride.frame();
            bool air = ride.airborne();
            bool noseUp = air && ride.pitch() > 12.f, noseDown = air && ride.pitch() < -8.f;
            if (noseUp != ride.controls().isPitchDown) noseUp ? ride.controls().startPitchDown() : ride.controls().endPitchDown();
            if (noseDown != ride.controls().isPitchUp) noseDown ? ride.controls().startPitchUp() : ride.controls().endPitchUp();
        }
        cpu += cpuSeconds() - t0;
        simulated += eng::Time::time - start;
        if (GameData::isFail) {
            state.SkipWithError("the ride crashed");
            return;
        }
    }
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = cpu > 0.0 ? simulated / cpu : 0.0;
}
BENCHMARK(BM_HeadlessRide60s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
