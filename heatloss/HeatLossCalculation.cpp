/*
 * Computes each room's heat loss from the project model and writes the results back into it.
 * CalculateHeatLosses first checks the header, then walks the room slots from 1. For each room,
 * RoomTransmission sums the losses through its walls and openings along with the joint
 * permeability S. Ventilation is derived from S through RoomCharacteristicNumber, surcharges are
 * applied, and the total is optionally rounded. Per-room results go to model.Results and sums to
 * model.Totals. InputWarnings collects doubtful input over the whole run and is appended to the
 * messages before the stopping error, or at the end.
 */
#include "heatloss/HeatLossCalculation.h"

#include "heatloss/HeatLossIds.h"
#include "heatloss/InputRanges.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// The numbers are slots, innermost first, as in {o, w, r}; a warning is reported without stopping
// the calculation.
HeatLossMessage RoomMessage(UINT id, std::vector<long> slots, bool warning = false)
{
    HeatLossMessage message;
    message.id = id;
    message.numbers = std::move(slots);
    message.warning = warning;
    return message;
}

// The room as the user knows it: its number, else its slot ("<2>").
HeatLossMessage RoomNamedByNumber(UINT id, const RoomTable::Entry& room, long r)
{
    HeatLossMessage message;
    message.id = id;
    CString number = room.number;
    number.Trim();
    // A blank or all-space number falls back to the slot, so room 3 is named "<3>".
    if (number.IsEmpty())
        number.Format("<%ld>", r);
    message.argument = number;
    return message;
}

HeatLossMessage HeaderError(UINT id)
{
    HeatLossMessage message;
    message.id = id;
    message.icon = MB_ICONEXCLAMATION;
    return message;
}

// The eight orientation codes in the order they are tried, with their surcharge p3.
class Orientations
{
public:
    // Reads eight consecutive string ids and upper-cases them, so that Surcharge can compare
    // without regard to case.
    Orientations()
    {
        for (int k = 0; k < int(m_codes.size()); ++k)
        {
            m_codes[k].LoadString(IDS_HL_ORIENTATION_FIRST + k);
            m_codes[k].MakeUpper();
        }
    }

    // p3 of a code equal to one of the eight without regard to case; false when none is.
    bool Surcharge(const CString& orientation, double& p3) const
    {
        // Indexed like m_codes: the k-th code loaded gets the k-th surcharge.
        static constexpr std::array<double, 8> surcharges = {-0.05, 0.0, 0.0, 0.05, 0.10, 0.05, 0.05, 0.0};
        CString upper = orientation;
        upper.MakeUpper();
        for (std::size_t k = 0; k < m_codes.size(); ++k)
            if (upper == m_codes[k])
            {
                p3 = surcharges[k];
                return true;
            }
        // An unknown code gets no surcharge; the caller stops on it only when rooms are checked.
        p3 = 0.0;
        return false;
    }

private:
    std::array<CString, 8> m_codes;
};

// The room's own data, checked in the order the messages are given.
void CheckRoom(const RoomTable::Entry& room, long r, std::vector<HeatLossMessage>& messages)
{
    if (room.number.IsEmpty())
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_NUMBER, {r}, true));
    if (room.name.IsEmpty())
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_NAME, {r}, true));
    // Only the first missing value among temperature, length, width, height and doors is reported,
    // and as an error. The missing number and name messages above are warnings that let the room
    // still be calculated.
    if (room.Ti == 0)
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_TEMPERATURE, {r}));
    else if (room.length == 0)
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_LENGTH, {r}));
    else if (room.width == 0)
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_WIDTH, {r}));
    else if (room.height == 0)
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_HEIGHT, {r}));
    else if (room.doors == 0)
        messages.push_back(RoomMessage(IDS_HL_NO_ROOM_DOORS, {r}));
}

// Returns the string id for the first missing value, or 0 when nothing is missing.
UINT WallError(const WallTable::Entry& wall)
{
    if (wall.length == 0)
        return IDS_HL_NO_WALL_LENGTH;
    if (wall.height == 0)
        return IDS_HL_NO_WALL_HEIGHT;
    if (wall.U == 0.0)
        return IDS_HL_NO_WALL_U;
    return 0;
}

UINT OpeningError(const OpeningTable::Entry& opening)
{
    if (opening.length == 0)
        return IDS_HL_NO_OPENING_LENGTH;
    if (opening.height == 0)
        return IDS_HL_NO_OPENING_HEIGHT;
    if (opening.U == 0.0)
        return IDS_HL_NO_OPENING_U;
    if (opening.count == 0)
        return IDS_HL_NO_OPENING_COUNT;
    return 0;
}

// Catches infinities and NaNs from the divisions or from huge inputs before they reach the
// results.
bool AllFinite(const HeatLossResults::Room& room)
{
    for (const double value : {room.transmission, room.ventilation, room.total, room.volume, room.floorArea,
                               room.surface, room.perVolume, room.perFloorArea, room.perVolumeKelvin})
        if (!std::isfinite(value))
            return false;
    return true;
}

// Slots start at 1 and a count is one past the last used slot, so loops run from 1 to end-1. A
// count of 0 or less gives an empty loop, and a count beyond capacity is capped; a count of 4
// visits slots 1 to 3.
int SlotEnd(int count, int capacity)
{
    return std::clamp(count, 1, capacity);
}

// Input that a building can have but that is most likely a mistake, gathered over the whole
// run and told once: rooms colder than outside, walls whose openings are larger than they are.
class InputWarnings
{
public:
    void RoomColderThanOutside(long room)
    {
        CString slot;
        slot.Format("<%ld>", room);
        Add(m_coldRooms, slot);
    }
    // The format takes the wall and then the room.
    void OpeningsLargerThanWall(long wall, long room)
    {
        CString format, slot;
        format.LoadString(IDS_HL_WALL_IN_ROOM);
        slot.Format(format, wall, room);
        Add(m_crowdedWalls, slot);
    }
    // The warnings gathered, in the order of their kinds.
    void AppendTo(std::vector<HeatLossMessage>& messages) const
    {
        Append(IDS_HL_COLDER_THAN_OUTSIDE, m_coldRooms, messages);
        Append(IDS_HL_OPENINGS_LARGER_THAN_WALL, m_crowdedWalls, messages);
    }

private:
    // Builds a comma-separated list such as "<2>, <5>".
    static void Add(CString& list, const CString& item)
    {
        if (!list.IsEmpty())
            list += ", ";
        list += item;
    }
    // Appends one message per kind, listing every item, and nothing for an empty list.
    static void Append(UINT id, const CString& list, std::vector<HeatLossMessage>& messages)
    {
        if (list.IsEmpty())
            return;
        HeatLossMessage message;
        message.id = id;
        message.argument = list;
        message.captionId = IDS_HL_CAPTION_WARNING;
        message.icon = MB_ICONEXCLAMATION;
        message.warning = true;
        messages.push_back(message);
    }

    CString m_coldRooms;
    CString m_crowdedWalls;
};

// Transmission through the room's walls and their openings, Q_trans in W, and the joint air
// permeability S of the room. An error message ends the room.
bool RoomTransmission(const ProjectModel& model, int r, const CalculationSwitches& switches, double& transmission,
                      double& S, std::vector<HeatLossMessage>& messages, InputWarnings& warnings)
{
    transmission = 0.0;
    S = 0.0;
    const int wallEnd = SlotEnd(model.Rooms[r].wallCount, MAX_WALLS);
    for (int w = 1; w < wallEnd; ++w)
    {
        const WallTable::Entry& wall = model.Walls.At(r, w);
        if (const UINT error = switches.checkWalls ? WallError(wall) : 0)
        {
            messages.push_back(RoomMessage(error, {w, r}));
            return false;
        }
        double openingArea = 0.0;
        double openingUA = 0.0;
        double wallS = 0.0;
        const int openingEnd = SlotEnd(wall.openingCount, MAX_OPENINGS);
        for (int o = 1; o < openingEnd; ++o)
        {
            const OpeningTable::Entry& opening = model.Openings.At(r, w, o);
            if (const UINT error = switches.checkOpenings ? OpeningError(opening) : 0)
            {
                messages.push_back(RoomMessage(error, {o, w, r}));
                return false;
            }
            // Sizes are in millimetres: two openings of 1000 by 1500 give 2 × 1.0 × 1.5 = 3.0 m².
            const double area = opening.count * (opening.length * 0.001) * (opening.height * 0.001);
            openingArea += area;
            openingUA += area * opening.U;
            // For example, a joint length of 5000 with i 1.0 and count 2 gives 5000 × 1.0 × 0.002
            // × 0.0001 = 0.001.
            wallS += opening.jointLength * opening.i * (opening.count * 0.001) * 0.0001;
        }
        const double wallArea = wall.length * 0.001 * wall.height * 0.001;
        // This is only a warning: the net wall area then turns negative and the calculation goes
        // on.
        if (openingArea > wallArea)
            warnings.OpeningsLargerThanWall(w, r);
        // Uses the wall's own temperature difference, not the room's dt. A 10 m² wall with U 0.3
        // and 3 m² of openings with U 1.5 at a difference of 40 gives ((10 − 3) × 0.3 + 4.5) × 40
        // = 264 W.
        const double wallLoss = ((wallArea - openingArea) * wall.U + openingUA) * wall.temperatureDifference;
        transmission += wallLoss;
        S += wallS;
    }
    return true;
}

} // namespace

CalculationOutcome CalculateHeatLosses(ProjectModel& model, const CalculationSwitches& switches)
{
    CalculationOutcome outcome;
    InputWarnings warnings;
    // Puts the gathered warnings before the error, so the error is always the last message, and
    // marks the run failed.
    auto stop = [&outcome, &warnings](HeatLossMessage message)
    {
        warnings.AppendTo(outcome.messages);
        outcome.messages.push_back(std::move(message));
        outcome.result = 0;
        return outcome;
    };
    HeatLossTotals& totals = model.Totals;
    // Reset before any check; after a stop, totals and Results hold the rooms finished before the
    // failing one.
    totals = HeatLossTotals();
    const ProjectHeader& header = model.Header;
    if (header.Te == 0)
        return stop(HeaderError(IDS_HL_NO_OUTDOOR_TEMPERATURE));
    if (header.B == 0)
        return stop(HeaderError(IDS_HL_NO_BUILDING_NUMBER));
    // With slots starting at 1, a count of 1 or less means no room.
    if (switches.checkRooms && model.Rooms.count <= 1)
        return stop(HeaderError(IDS_HL_NO_ROOM));
    // Whatever the checks: no value that a building cannot have reaches the results.
    if (HeatLossMessage outOfRange = FirstValueOutOfRange(model); !outOfRange.IsEmpty())
        return stop(std::move(outOfRange));

    const Orientations orientations;
    const int roomEnd = SlotEnd(model.Rooms.count, MAX_ROOMS);
    for (int r = 1; r < roomEnd; ++r)
    {
        const RoomTable::Entry& room = model.Rooms[r];
        if (switches.checkRooms)
        {
            CheckRoom(room, r, outcome.messages);
            // Only an error stops here; warnings from CheckRoom stay in the messages.
            if (!outcome.messages.empty() && !outcome.messages.back().warning)
            {
                HeatLossMessage error = outcome.messages.back();
                outcome.messages.pop_back();
                return stop(std::move(error));
            }
        }
        // Whole degrees; kept as a double so that no pair of temperatures overflows.
        const double dt = double(room.Ti) - header.Te;
        if (dt < 0.0)
            warnings.RoomColderThanOutside(r);
        if (switches.checkRooms && room.wallCount <= 1)
            return stop(RoomMessage(IDS_HL_NO_WALL, {r}));

        double transmission = 0.0;
        double S = 0.0;
        if (!RoomTransmission(model, r, switches, transmission, S, outcome.messages, warnings))
        {
            HeatLossMessage error = outcome.messages.back();
            outcome.messages.pop_back();
            return stop(std::move(error));
        }

        const double M = RoomCharacteristicNumber(S, room.doors);
        // Ventilation loss is B × dt × M × S × 1300, raised to the minimum air exchange further
        // down.
        double ventilation = double(header.B) * dt * M * S * 1300.0;

        const double L = room.length;
        const double W = room.width;
        const double H = room.height;
        const double volume = (H * 0.001) * (L * 0.001) * (W * 0.001);
        const double floorArea = (L * 0.001) * (W * 0.001);
        // The room's six faces are 2(WL + (W + L)H), converted from mm² to m²: 4000 × 3000 × 2500
        // mm gives (12e6 + 17.5e6) × 2e-6 = 59 m².
        const double surface = (W * L + (W + L) * H) * 2e-6;
        // A zero dt or size would divide by zero in p1 and in the per-unit results.
        if (dt == 0 || volume == 0.0 || floorArea == 0.0 || surface == 0.0)
            return stop(RoomNamedByNumber(IDS_HL_ROOM_NOT_COMPUTABLE, room, r));

        // Surcharge p1 is 0.15 times the transmission per m² and per kelvin of room surface.
        const double p1 = transmission / (surface * dt) * 0.15;
        double p3 = 0.0;
        if (!orientations.Surcharge(room.orientation, p3) && switches.checkRooms)
            return stop(RoomMessage(IDS_HL_NO_ORIENTATION, {r}));
        // The stored transmission is this surcharged Qp, not the raw sum; p2 comes from the
        // header.
        const double Qp = (header.p2 + p3 + p1 + 1.0) * transmission;

        const double Qmin = room.airExchange * dt * 0.36;
        // A ventilation equal to the minimum is replaced by the same value, so ventilation never
        // ends up below Qmin.
        if (ventilation - Qmin <= 0.0)
            ventilation = Qmin;
        double Qc = Qp + ventilation;
        if (switches.round)
            Qc = RoundHeatLoss(Qc);

        HeatLossResults::Room result;
        result.ventilation = ventilation;
        result.transmission = Qp;
        result.total = Qc;
        result.volume = volume;
        result.floorArea = floorArea;
        result.surface = surface;
        result.perVolume = Qc / volume;
        result.perFloorArea = Qc / floorArea;
        result.perVolumeKelvin = Qc / volume / dt;
        if (!AllFinite(result))
            return stop(RoomMessage(IDS_HL_ROOM_OUT_OF_RANGE, {r}));
        model.Results[r] = result;
        totals.volume += volume;
        totals.transmission += Qp;
        totals.ventilation += ventilation;
        totals.total += Qc;
    }
    // Zero when no volume was summed, so an empty building divides by nothing.
    totals.perVolume = totals.volume != 0.0 ? totals.total / totals.volume : 0.0;
    warnings.AppendTo(outcome.messages);
    outcome.result = 1;
    return outcome;
}

double RoomCharacteristicNumber(double S, int doors)
{
    // With no doors there is no per-door permeability, and 1.0 is returned.
    if (doors == 0)
        return 1.0;
    const double x = S / doors;
    // A negative permeability is judged by its magnitude against wider bounds.
    const double y = x >= 0.0 ? x : -x;
    // S 0.004 with 2 doors gives x 0.002, which lies within [0.0015, 0.0025] and returns 0.5. An x
    // of −0.002 gives a magnitude of 0.002, below 0.003, and returns 0.7.
    const double low = x >= 0.0 ? 0.0015 : 0.003;
    const double high = x >= 0.0 ? 0.0025 : 0.005;
    if (y < low)
        return 0.7;
    if (y > high)
        return 0.4;
    return 0.5;
}

double RoundHeatLoss(double x)
{
    double steps = 0.0;
    double step = 0.0;
    // Up to 500 this always rounds up to the next multiple of 10, even from an exact multiple: 263
    // → 270 and 500 → 510. Up to 1000 it takes the nearest 20: 730 → floor(37.0) × 20 = 740. Above
    // that it takes the nearest 50: 1234 → floor(25.18) × 50 = 1250.
    if (x <= 500.0)
    {
        steps = std::floor(x * 0.1 + 1.0);
        step = 10.0;
    }
    else if (x <= 1000.0)
    {
        steps = std::floor(x * 0.05 + 0.5);
        step = 20.0;
    }
    else
    {
        steps = std::floor(x * 0.02 + 0.5);
        step = 50.0;
    }
    return steps * step;
}
