// Written by tables/make_tables.cpp; do not edit. Regenerate with
// cmake --build build --target calc_tables.

#include "text/powers_of_ten.h"

namespace calc {

constexpr PowersOfTen kPowersOfTen{
    // 10^i
    {{
        {false, 0x8000000000000000, 0},  // 10^0
        {false, 0xA000000000000000, 3},  // 10^1
        {false, 0xC800000000000000, 6},  // 10^2
        {false, 0xFA00000000000000, 9},  // 10^3
        {false, 0x9C40000000000000, 13},  // 10^4
        {false, 0xC350000000000000, 16},  // 10^5
        {false, 0xF424000000000000, 19},  // 10^6
        {false, 0x9896800000000000, 23},  // 10^7
        {false, 0xBEBC200000000000, 26},  // 10^8
        {false, 0xEE6B280000000000, 29},  // 10^9
        {false, 0x9502F90000000000, 33},  // 10^10
        {false, 0xBA43B74000000000, 36},  // 10^11
        {false, 0xE8D4A51000000000, 39},  // 10^12
        {false, 0x9184E72A00000000, 43},  // 10^13
        {false, 0xB5E620F480000000, 46},  // 10^14
        {false, 0xE35FA931A0000000, 49},  // 10^15
        {false, 0x8E1BC9BF04000000, 53},  // 10^16
        {false, 0xB1A2BC2EC5000000, 56},  // 10^17
        {false, 0xDE0B6B3A76400000, 59},  // 10^18
        {false, 0x8AC7230489E80000, 63},  // 10^19
        {false, 0xAD78EBC5AC620000, 66},  // 10^20
        {false, 0xD8D726B7177A8000, 69},  // 10^21
        {false, 0x878678326EAC9000, 73},  // 10^22
        {false, 0xA968163F0A57B400, 76},  // 10^23
        {false, 0xD3C21BCECCEDA100, 79},  // 10^24
        {false, 0x84595161401484A0, 83},  // 10^25
        {false, 0xA56FA5B99019A5C8, 86},  // 10^26
        {false, 0xCECB8F27F4200F3A, 89},  // 10^27
        {false, 0x813F3978F8940984, 93},  // 10^28
        {false, 0xA18F07D736B90BE5, 96},  // 10^29
        {false, 0xC9F2C9CD04674EDF, 99},  // 10^30
        {false, 0xFC6F7C4045812296, 102},  // 10^31
    }},
    // 10^(32 i)
    {{
        {false, 0x8000000000000000, 0},  // 10^0
        {false, 0x9DC5ADA82B70B59E, 106},  // 10^32
        {false, 0xC2781F49FFCFA6D5, 212},  // 10^64
        {false, 0xEFB3AB16C59B14A3, 318},  // 10^96
        {false, 0x93BA47C980E98CE0, 425},  // 10^128
        {false, 0xB616A12B7FE617AA, 531},  // 10^160
        {false, 0xE070F78D3927556B, 637},  // 10^192
        {false, 0x8A5296FFE33CC930, 744},  // 10^224
        {false, 0xAA7EEBFB9DF9DE8E, 850},  // 10^256
        {false, 0xD226FC195C6A2F8C, 956},  // 10^288
        {false, 0x81842F29F2CCE376, 1063},  // 10^320
        {false, 0x9FA42700DB900AD2, 1169},  // 10^352
        {false, 0xC4C5E310AEF8AA17, 1275},  // 10^384
        {false, 0xF28A9C07E9B09C59, 1381},  // 10^416
        {false, 0x957A4AE1EBF7F3D4, 1488},  // 10^448
        {false, 0xB83ED8DC0795A262, 1594},  // 10^480
    }},
    // 10^(512 i)
    {{
        {false, 0x8000000000000000, 0},  // 10^0
        {false, 0xE319A0AEA60E91C7, 1700},  // 10^512
        {false, 0xC976758681750C17, 3401},  // 10^1024
        {false, 0xB2B8353B3993A7E4, 5102},  // 10^1536
        {false, 0x9E8B3B5DC53D5DE5, 6803},  // 10^2048
        {false, 0x8CA554C020A1F0A6, 8504},  // 10^2560
        {false, 0xF9895D25D88B5A8B, 10204},  // 10^3072
        {false, 0xDD5DC8A2BF27F3F8, 11905},  // 10^3584
        {false, 0xC46052028A20979B, 13606},  // 10^4096
        {false, 0xAE3511626ED559F0, 15307},  // 10^4608
    }},
};

}  // namespace calc
