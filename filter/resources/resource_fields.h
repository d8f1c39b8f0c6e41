// The resource section's 171 fields: string ids and declaration kinds.
#pragma once

#include <array>

#include "output/declaration_runs.h"

namespace mpp {

inline constexpr uint16_t kResourceFieldCount = 171;

namespace resource_fields {

inline constexpr IdRun kIds[] = {
    {0, 9, 79734},    {10, 10, 79546},  {11, 12, 79744},  {13, 14, 79541},
    {15, 15, 79545},  {16, 21, 79574},  {22, 23, 79581},  {24, 29, 79565},
    {30, 30, 79572},  {31, 31, 79571},  {32, 33, 79746},  {34, 34, 79549},
    {35, 35, 79552},  {36, 36, 79548},  {37, 37, 79551},  {38, 44, 79583},
    {45, 45, 79755},  {46, 46, 79564},  {47, 47, 79598},  {48, 48, 79601},
    {49, 49, 79612},  {50, 50, 79748},  {51, 170, 79614},
};

inline constexpr KindRun kKinds[] = {
    {0, 2, 5},     {3, 3, 12},    {4, 5, 7},     {6, 6, 0},     {7, 9, 5},
    {10, 11, 4},   {12, 12, 5},   {13, 13, 2},   {14, 14, 0},   {15, 15, 6},
    {16, 21, 0},   {22, 22, 10},  {23, 23, 5},   {24, 29, 2},   {30, 30, 11},
    {31, 31, 2},   {32, 35, 1},   {36, 47, 5},   {48, 48, 4},   {49, 50, 5},
    {51, 60, 0},   {61, 70, 1},   {71, 80, 8},   {81, 90, 1},   {91, 110, 5},
    {111, 130, 3}, {131, 140, 1}, {141, 170, 5},
};
static_assert(RunsCover<kResourceFieldCount>(kIds));
static_assert(RunsCover<kResourceFieldCount>(kKinds));

}  // namespace resource_fields

inline constexpr std::array<FieldDeclaration, kResourceFieldCount> kResourceFields =
    DeclarationsFromRuns<kResourceFieldCount>(resource_fields::kIds, resource_fields::kKinds);

}  // namespace mpp
