/*
 * Declares the concrete factory behind IFactory. It includes the interface header alone, so code
 * that creates objects through this class does not see the concrete processors and need not be
 * rebuilt when one of them changes. Arguments go from an operation to the constructor of one
 * product, and the caller becomes the sole owner of the result. With no data members, a
 * default-constructed instance is ready for use.
 */
#pragma once

#include "dsp/base/IFactory.h"

namespace tk::dsp {

// Stateless: one instance may be shared by any number of threads.
class Factory final : public IFactory {
public:
    // override makes the compiler reject a signature that has drifted from IFactory, so a change
    // there has to be repeated here and in the definitions.
    std::unique_ptr<IFFTConvolutionProcessor>
    createFFTConvolutionProcessor(std::size_t blockSize) const override;
    // Needs an existing database, so createHrtfDatabase or another source of one comes first.
    std::unique_ptr<IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                const IHrtfDatabase& database) const override;
    std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() const override;
    std::unique_ptr<IReverbTailStartLevelEstimator>
    createReverbTailStartLevelEstimator() const override;
    // The rate comes last here but second in createReverbTailIRGenerator; 48000.0f given in the
    // wrong place would silently become a block size of 48000.
    std::unique_ptr<IReverbTailProcessor>
    createReverbTailProcessor(std::size_t channels, std::size_t blockSize,
                              float sampleRate) const override;
    std::unique_ptr<IDiffuseFieldEqualizer>
    createDiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps) const override;
    std::unique_ptr<IProcessor> createHannWindowProcessor() const override;
    // Always for 48000 Hz.
    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfPhase phase) const override;
    std::unique_ptr<ISparseEarlyReflectionProcessor>
    createSparseReflectionProcessor(const IHrtfDatabase& database) const override;
    std::unique_ptr<IVirtualSourceProcessor>
    createVirtualSourceProcessor(std::size_t blockSize) const override;
    std::unique_ptr<IBinauralVirtualSourceProcessor>
    createBinauralVirtualSourceProcessor(const IHrtfDatabase& database) const override;
    std::unique_ptr<IVelvetNoiseProcessor>
    createVelvetNoiseProcessor(float sampleRate) const override;
    std::unique_ptr<IRT60> createRT60(float sampleRate) const override;
    std::unique_ptr<IBiquadFilterProcessor>
    createBiquadFilterProcessor(BiquadType type, float sampleRate,
                                std::size_t blockSize) const override;
    // A caller can pass any std::chrono duration, such as whole milliseconds, without converting
    // it to seconds first.
    std::unique_ptr<IDelayLineProcessor>
    createDelayLineProcessor(float sampleRate,
                             std::chrono::duration<double> maxDelaySeconds) const override;
    std::unique_ptr<ILowPassProcessor> createLowPassProcessor(float sampleRate,
                                                              std::size_t blockSize) const override;
    std::unique_ptr<INearFieldFilterProcessor>
    createNearFieldFilterProcessor(float sampleRate, std::size_t blockSize) const override;
    std::unique_ptr<ILinkwitzRileyFilterProcessor>
    createLinkwitzRileyFilterProcessor(float sampleRate) const override;
    std::unique_ptr<IFilterBankProcessor>
    createFilterBankProcessor(std::size_t bands, float sampleRate,
                              std::size_t blockSize) const override;
    std::unique_ptr<IInterpolationProcessor>
    createInterpolationProcessor(std::size_t blockSize) const override;
    std::unique_ptr<ITriangleInterpolationProcessor>
    createTriangleInterpolationProcessor(std::size_t blockSize) const override;
    std::unique_ptr<ISphericalTriangulation>
    createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const override;
    // The worker count is not a parameter; it follows from the hardware threads the machine
    // reports.
    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() const override;
    std::unique_ptr<ISmoothConvolutionProcessor>
    createSmoothConvolutionProcessor(std::size_t blockSize) const override;
    std::unique_ptr<IOverlapAndAddProcessor>
    createOverlapAndAddProcessor(std::size_t hop, std::size_t frameSize) const override;
    std::unique_ptr<IPhasorProcessor> createPhasorProcessor(std::size_t blockSize) const override;
    std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) const override;
    // Callers give blockSize first and timeOut second; a reversed call goes unnoticed by the type
    // system.
    std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t blockSize,
                                                          std::size_t timeOut) const override;
    std::unique_ptr<IAdditiveProcessor>
    createAdditiveProcessor(std::size_t blockSize) const override;
    std::unique_ptr<IWaveInterpolatorProcessor>
    createWaveInterpolatorProcessor(std::size_t blockSize) const override;
    // The order matters: a call with (256, 0.5f) converts implicitly and yields a mix of 256 and a
    // block size of 0.
    std::unique_ptr<IXFaderProcessor> createXFaderProcessor(float mix,
                                                            std::size_t blockSize) const override;
};

} // namespace tk::dsp
