/*
 * Computes a pipe's pressure loss as friction (a per-metre drop times the length) plus a local
 * loss from resistance coefficients, and lists a catalogue's distribution pipes.
 */
#include "hydraulics/PipeLoss.h"

#include "common/StoredNumbers.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/PressureDrop.h"
#include "hydraulics/ProductCatalogue.h"
#include "hydraulics/WaterDensity.h"

#include <numbers>

double DistributionWaterDensity()
{
    // Computed once, on the first call, and shared by every later call.
    static const double density = WaterDensity(82.0, 0);
    return density;
}

std::optional<PipeLossParts> ComputePipeLoss(const CString& code, double flowKgPerH, double length,
                                             double resistances)
{
    const int pipe = PipeIndexFromCode(code);
    const std::optional<double> perMetre = PressureDropCharacteristic(flowKgPerH, pipe);
    const std::optional<double> diameter = PipeInnerDiameter(pipe);
    const double density = DistributionWaterDensity();
    // Any missing value, or a density not above 0 (NaN included), gives no result.
    if (!perMetre || !diameter || !(density > 0.0))
        return std::nullopt;
    PipeLossParts parts;
    // Dividing the hourly flow by 3600 gives kg/s (360 kg/h is 0.1 kg/s); dividing that by the
    // density and the bore area πd²/4 gives the velocity.
    parts.velocity = 4.0 * (flowKgPerH / 3600.0) / (density * std::numbers::pi * *diameter * *diameter);
    parts.perMetre = *perMetre;
    parts.friction = *perMetre * length;
    // The local loss is the summed coefficients times ρv²/2.
    parts.local = density * resistances * parts.velocity * parts.velocity / 2.0;
    parts.total = parts.local + parts.friction;
    return parts;
}

std::vector<PipeChoice> LoadDistributionPipes(const CString& folder)
{
    constexpr int maker = 9001;
    std::vector<PipeChoice> pipes;
    const auto rows = ProductCatalogue::ProductsOfItems(ProductCatalogue::CataloguePath(folder, maker),
                                                        ProductCatalogue::DistributionPipes);
    for (const auto& row : rows)
    {
        const auto cell = [&row](const char* column) { return ProductCatalogue::Cell(row, column); };
        // Rows with no "Mj" are left out.
        if (cell("Mj").IsEmpty())
            continue;
        pipes.push_back({ProductCatalogue::ProductCode(maker, int(ReadStoredText(cell("Věta")).value)),
                         cell("Typ") + "  " + cell("Název"), cell("Položka")});
    }
    return pipes;
}
