/*
 * Gives the library a single point through which its parts are created. The product types are
 * declared but not defined, so this header depends on standard headers alone and stays untouched
 * when a product's interface changes. Code that calls an operation must also include that
 * product's own header, because using or destroying the returned unique_ptr needs the complete
 * type. A composite that receives an IFactory can be given a different implementation, for example
 * one that returns stubs in a test.
 */
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace tk::dsp {

class IFFTConvolutionProcessor;
class IReverbTailIRGenerator;
class IReverbTailOnsetEstimator;
class IReverbTailStartLevelEstimator;
class IReverbTailProcessor;
class IVelvetNoiseProcessor;
class IRT60;
class IDiffuseFieldEqualizer;
class IProcessor;
class IHrtfDatabase;
// An enum can be declared ahead of its definition because its underlying type is fixed; the
// definition has to name int too, or the declarations conflict.
enum class HrtfPhase : int;
class IBiquadFilterProcessor;
class ILinkwitzRileyFilterProcessor;
class IFilterBankProcessor;
class IVirtualSourceProcessor;
class IBinauralVirtualSourceProcessor;
class IDelayLineProcessor;
class ILowPassProcessor;
class INearFieldFilterProcessor;
class ISmoothConvolutionProcessor;
class IOverlapAndAddProcessor;
class IPhasorProcessor;
class IHoldProcessor;
class IZeroXProcessor;
class IAdditiveProcessor;
class IWaveInterpolatorProcessor;
class IXFaderProcessor;
// Callers need the full definition before they can name an enumerator to pass in.
enum class BiquadType : int;
class IInterpolationProcessor;
class ITriangleInterpolationProcessor;
class ISphericalTriangulation;
class ITaskThreadPool;
class ISparseEarlyReflectionProcessor;

// The one abstract factory of the DSP library. Every operation is const and
// returns a uniquely owned product; composites take this factory and build
// their parts through it. The operations keep a fixed slot order.
class IFactory {
public:
    // Virtual, so deleting through an IFactory pointer runs the derived destructor. Slots follow
    // declaration order, so an operation inserted between two others shifts those after it; a new
    // one belongs at the end.
    virtual ~IFactory() = default;

    // Sizes are unsigned: a negative argument is not refused but wraps, so -1 becomes the largest
    // std::size_t.
    virtual std::unique_ptr<IFFTConvolutionProcessor>
    createFFTConvolutionProcessor(std::size_t blockSize) const = 0;
    // A reference parameter makes the database mandatory, and its ownership does not pass to the
    // product.
    virtual std::unique_ptr<IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                const IHrtfDatabase& database) const = 0;
    virtual std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() const = 0;
    virtual std::unique_ptr<IReverbTailStartLevelEstimator>
    createReverbTailStartLevelEstimator() const = 0;
    virtual std::unique_ptr<IReverbTailProcessor>
    createReverbTailProcessor(std::size_t channels, std::size_t blockSize,
                              float sampleRate) const = 0;
    virtual std::unique_ptr<IDiffuseFieldEqualizer>
    createDiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps) const = 0;
    // The view returned by this product's process() lasts until its next call, as for any
    // IProcessor.
    virtual std::unique_ptr<IProcessor> createHannWindowProcessor() const = 0;
    // The phase is the one choice offered; a sample rate is left out because the library runs at a
    // single rate.
    virtual std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfPhase phase) const = 0;
    virtual std::unique_ptr<ISparseEarlyReflectionProcessor>
    createSparseReflectionProcessor(const IHrtfDatabase& database) const = 0;
    virtual std::unique_ptr<IVirtualSourceProcessor>
    createVirtualSourceProcessor(std::size_t blockSize) const = 0;
    virtual std::unique_ptr<IBinauralVirtualSourceProcessor>
    createBinauralVirtualSourceProcessor(const IHrtfDatabase& database) const = 0;
    virtual std::unique_ptr<IVelvetNoiseProcessor>
    createVelvetNoiseProcessor(float sampleRate) const = 0;
    virtual std::unique_ptr<IRT60> createRT60(float sampleRate) const = 0;
    virtual std::unique_ptr<IBiquadFilterProcessor>
    createBiquadFilterProcessor(BiquadType type, float sampleRate, std::size_t blockSize) const = 0;
    // Carrying the unit in the type prevents mix-ups: std::chrono::milliseconds(250) converts to
    // 0.25 s, while a bare 250 does not compile.
    virtual std::unique_ptr<IDelayLineProcessor>
    createDelayLineProcessor(float sampleRate,
                             std::chrono::duration<double> maxDelaySeconds) const = 0;
    virtual std::unique_ptr<ILowPassProcessor>
    createLowPassProcessor(float sampleRate, std::size_t blockSize) const = 0;
    virtual std::unique_ptr<INearFieldFilterProcessor>
    createNearFieldFilterProcessor(float sampleRate, std::size_t blockSize) const = 0;
    virtual std::unique_ptr<ILinkwitzRileyFilterProcessor>
    createLinkwitzRileyFilterProcessor(float sampleRate) const = 0;
    virtual std::unique_ptr<IFilterBankProcessor>
    createFilterBankProcessor(std::size_t bands, float sampleRate, std::size_t blockSize) const = 0;
    virtual std::unique_ptr<IInterpolationProcessor>
    createInterpolationProcessor(std::size_t blockSize) const = 0;
    virtual std::unique_ptr<ITriangleInterpolationProcessor>
    createTriangleInterpolationProcessor(std::size_t blockSize) const = 0;
    // The signature accepts any number of points, including none, so a minimum has to be enforced
    // by the implementation.
    virtual std::unique_ptr<ISphericalTriangulation>
    createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const = 0;
    // The implementation picks the number of workers. Callers that keep state per worker read
    // workerCount() and allow for at least one entry, since a pool without workers still runs
    // tasks with index 0.
    virtual std::unique_ptr<ITaskThreadPool> createTaskThreadPool() const = 0;
    virtual std::unique_ptr<ISmoothConvolutionProcessor>
    createSmoothConvolutionProcessor(std::size_t blockSize) const = 0;
    // hop precedes frameSize, and the compiler cannot tell them apart.
    virtual std::unique_ptr<IOverlapAndAddProcessor>
    createOverlapAndAddProcessor(std::size_t hop, std::size_t frameSize) const = 0;
    virtual std::unique_ptr<IPhasorProcessor>
    createPhasorProcessor(std::size_t blockSize) const = 0;
    virtual std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) const = 0;
    virtual std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t blockSize,
                                                                  std::size_t timeOut) const = 0;
    virtual std::unique_ptr<IAdditiveProcessor>
    createAdditiveProcessor(std::size_t blockSize) const = 0;
    virtual std::unique_ptr<IWaveInterpolatorProcessor>
    createWaveInterpolatorProcessor(std::size_t blockSize) const = 0;
    virtual std::unique_ptr<IXFaderProcessor>
    createXFaderProcessor(float mix, std::size_t blockSize) const = 0;
};

} // namespace tk::dsp
