// Random numbers that change only what is shown (tips, house smoke, a star's spin), never the
// ride. Fresh each launch; a run that must show the same picture every time seeds it.
#pragma once
#include <random>

class ShowRandom {
public:
    static void seed(unsigned s) { engine().seed(s); }
    static int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine()); }
    static float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine()); }

private:
    static std::mt19937& engine() {
        static std::mt19937 e{std::random_device{}()};
        return e;
    }
};
