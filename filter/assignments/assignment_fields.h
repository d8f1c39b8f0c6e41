// The assignment section's 166 fields: string ids and declaration kinds.
#pragma once

#include <array>

#include "output/declaration_runs.h"

namespace mpp {

inline constexpr uint16_t kAssignmentFieldCount = 166;

namespace assignment_fields {

inline constexpr IdRun kIds[] = {
    {0, 0, 79547},    {1, 1, 79536},    {2, 2, 79734},    {3, 4, 79750},
    {5, 5, 79754},    {6, 7, 79538},    {8, 8, 79542},    {9, 9, 79541},
    {10, 10, 79545},  {11, 11, 79543},  {12, 17, 79548},  {18, 25, 79565},
    {26, 31, 79574},  {32, 40, 79581},  {41, 41, 79752},  {42, 42, 79564},
    {43, 43, 79598},  {44, 44, 79753},  {45, 45, 79612},  {46, 165, 79614},
};

inline constexpr KindRun kKinds[] = {
    {0, 0, 4},     {1, 2, 5},     {3, 3, 4},     {4, 5, 5},     {6, 7, 1},
    {8, 8, 0},     {9, 9, 2},     {10, 10, 6},   {11, 11, 5},   {12, 13, 1},
    {14, 14, 8},   {15, 16, 1},   {17, 17, 8},   {18, 24, 2},   {25, 25, 11},
    {26, 31, 0},   {32, 32, 10},  {33, 38, 5},   {39, 39, 8},   {40, 40, 6},
    {41, 41, 5},   {42, 42, 8},   {43, 43, 5},   {44, 44, 6},   {45, 45, 5},
    {46, 55, 0},   {56, 65, 1},   {66, 75, 8},   {76, 85, 1},   {86, 105, 5},
    {106, 125, 3}, {126, 135, 1}, {136, 165, 5},
};
static_assert(RunsCover<kAssignmentFieldCount>(kIds));
static_assert(RunsCover<kAssignmentFieldCount>(kKinds));

// Fields 40 and 44 are declared with kind 12 in Project 2000 files, with
// kind 6 in Project 98 files.
constexpr std::array<FieldDeclaration, kAssignmentFieldCount> Declarations() {
    auto fields = DeclarationsFromRuns<kAssignmentFieldCount>(kIds, kKinds);
    fields[40].kind2000 = fields[44].kind2000 = 12;
    return fields;
}

}  // namespace assignment_fields

inline constexpr std::array<FieldDeclaration, kAssignmentFieldCount> kAssignmentFields =
    assignment_fields::Declarations();

}  // namespace mpp
