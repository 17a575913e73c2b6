/*
 * Declares the settings a user can have for each chart indicator: whole-number parameters, line
 * switches and line colours. The field macros produce the stored members and their accessors, and
 * ownFields passes the same fields to the base class as slots, so that they can be handled without
 * knowing the concrete type. Through a base pointer, className tells which indicator model it is
 * and copy duplicates it with its full type. RSI adds a step that fills in missing levels, and
 * three ratio models adjust themselves after decoding.
 */
#pragma once

#include "models/indicator/QVTechIndexBaseModel.h"

// The parameter models of the 28 indicators, one class per indicator code (0 to 21, 1000 to
// 1005). Fields in declaration order; the defaults the store gives them are in
// QVTechPreferenceStore. The ten classes that build their own defaults (DMI, SYL, SJL, SXL, ATR,
// HV, IV, SAR, VWAP, BBI) have a defaultTechIdxModel of their own.

// VOL (0).
class QVTechIndexVOLModel : public QVTechIndexBaseModel {
    // The number ties the fields together: movingAvgPeriod2, haveMAVOL2 and mavol2Color describe
    // the same average. The volume itself has a switch and a colour but needs no period.
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_INT(movingAvgPeriod3, MovingAvgPeriod3)
    QV_TECH_SWITCH(haveMAVOL1, HaveMAVOL1)
    QV_TECH_SWITCH(haveMAVOL2, HaveMAVOL2)
    QV_TECH_SWITCH(haveMAVOL3, HaveMAVOL3)
    QV_TECH_SWITCH(haveVOL, HaveVOL)
    QV_TECH_COLOUR(mavol1Color, Mavol1Color)
    QV_TECH_COLOUR(mavol2Color, Mavol2Color)
    QV_TECH_COLOUR(mavol3Color, Mavol3Color)
    QV_TECH_COLOUR(volColor, VolColor)
public:
    // The literal repeats the class name by hand. A new model made by copying this class must
    // change it, because the compiler would accept the old name.
    QString className() const override { return QStringLiteral("QVTechIndexVOLModel"); }
    // Goes through the implicit copy constructor, so a field added to the class is copied without
    // a change here. The caller holds a base pointer, but the object behind it is a full VOL
    // model. A new model needs its own override naming its own type.
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexVOLModel>(*this); }

protected:
    // Has to be kept in step with the macros above; the definition returns the fields in the same
    // order.
    QList<FieldSlot> ownFields() override;
};

// MACD (1).
class QVTechIndexMACDModel : public QVTechIndexBaseModel {
    // In the usual MACD definition DIF is the short average minus the long one, and
    // movingAvgPeriod smooths DIF into DEA. With a short average of 10.5 and a long one of 10.2,
    // DIF is 0.3.
    QV_TECH_INT(shortPeriod, ShortPeriod)
    QV_TECH_INT(longPeriod, LongPeriod)
    QV_TECH_INT(movingAvgPeriod, MovingAvgPeriod)
    QV_TECH_SWITCH(haveDIF, HaveDIF)
    QV_TECH_SWITCH(haveDEA, HaveDEA)
    QV_TECH_SWITCH(haveMACD, HaveMACD)
    QV_TECH_COLOUR(difColor, DifColor)
    QV_TECH_COLOUR(deaColor, DeaColor)
    QV_TECH_COLOUR(macdColor, MacdColor)
public:
    // Must differ from the other models' names, since a holder of a base pointer has only this
    // text to tell them apart by name.
    QString className() const override { return QStringLiteral("QVTechIndexMACDModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexMACDModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// KDJ (2).
class QVTechIndexKDJModel : public QVTechIndexBaseModel {
    // Two smoothing periods suffice for three lines: in the usual definition J follows from the
    // other two as 3K - 2D, so K = 60 and D = 50 give J = 80.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_SWITCH(haveK, HaveK)
    QV_TECH_SWITCH(haveD, HaveD)
    QV_TECH_SWITCH(haveJ, HaveJ)
    QV_TECH_COLOUR(kColor, KColor)
    QV_TECH_COLOUR(dColor, DColor)
    QV_TECH_COLOUR(jColor, JColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexKDJModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexKDJModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// RSI (3).
class QVTechIndexRSIModel : public QVTechIndexBaseModel {
    // Each period has its own RSI line with the same number. The two levels that follow are shared
    // by the three lines.
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_INT(movingAvgPeriod3, MovingAvgPeriod3)
public:
    // Reading 0 stores and returns 80.
    qint64 upperValue() const
    {
        // 0 stands for "not set", so a level of 0 cannot be kept: after setUpperValue(0) the next
        // read gives 80, while 70 is returned unchanged. The replacement is written back, so the
        // field itself holds 80 from then on.
        if (m_upperValue == 0)
            m_upperValue = 80;
        return m_upperValue;
    }
    // Stores the value as given, 0 included; the default comes in only at the next read through
    // the getter or normaliseBeforeRead.
    void setUpperValue(qint64 v) { m_upperValue = v; }

private:
    // mutable because the const getter writes to it. A read can therefore change the object, which
    // matters when several threads share one model. Starting at 0 makes a new model report 80.
    mutable qint64 m_upperValue = 0;
public:
    // Reading 0 stores and returns 20.
    qint64 lowerValue() const
    {
        // Same rule as for the upper level, with 20. The two are checked separately, so a model
        // with only the upper level set to 75 reads 75 and 20.
        if (m_lowerValue == 0)
            m_lowerValue = 20;
        return m_lowerValue;
    }
    // No comparison with the upper level is made; the two setters are independent and can be
    // called in either order.
    void setLowerValue(qint64 v) { m_lowerValue = v; }

private:
    // Starts at 0, the "not set" mark, and is mutable for the same reason as m_upperValue.
    mutable qint64 m_lowerValue = 0;
    // Switches and colours follow the hand-written levels, which keeps the declaration order equal
    // to that of ownFields.
    QV_TECH_SWITCH(haveRSI1, HaveRSI1)
    QV_TECH_SWITCH(haveRSI2, HaveRSI2)
    QV_TECH_SWITCH(haveRSI3, HaveRSI3)
    QV_TECH_COLOUR(rsi1Color, Rsi1Color)
    QV_TECH_COLOUR(rsi2Color, Rsi2Color)
    QV_TECH_COLOUR(rsi3Color, Rsi3Color)
public:
    QString className() const override { return QStringLiteral("QVTechIndexRSIModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexRSIModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
    // Fills in the levels for code that takes the stored fields without going through the getters,
    // and would otherwise meet the 0 mark.
    void normaliseBeforeRead() const override;
};

// ARBR (4).
class QVTechIndexARBRModel : public QVTechIndexBaseModel {
    // One window serves both lines, so changing countPeriod moves AR and BR together; they can
    // only be hidden or coloured separately.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_SWITCH(haveAR, HaveAR)
    QV_TECH_SWITCH(haveBR, HaveBR)
    QV_TECH_COLOUR(arColor, ArColor)
    QV_TECH_COLOUR(brColor, BrColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexARBRModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexARBRModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// CCI (5).
class QVTechIndexCCIModel : public QVTechIndexBaseModel {
    // A single line, so one switch decides whether this indicator shows anything of its own.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_SWITCH(haveCCI, HaveCCI)
    QV_TECH_COLOUR(cciColor, CciColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexCCIModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexCCIModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// DMA (6).
class QVTechIndexDMAModel : public QVTechIndexBaseModel {
    // DIF is usually the short average minus the long one, and DIFMA the average of DIF over
    // movingAveragePeriod. The switch haveDIF and the colour difColor have the same names as in
    // the MACD model, but belong to a separate object.
    QV_TECH_INT(shortPeriod, ShortPeriod)
    QV_TECH_INT(longPeriod, LongPeriod)
    QV_TECH_INT(movingAveragePeriod, MovingAveragePeriod)
    QV_TECH_SWITCH(haveDIF, HaveDIF)
    QV_TECH_SWITCH(haveDIFMA, HaveDIFMA)
    QV_TECH_COLOUR(difColor, DifColor)
    QV_TECH_COLOUR(difmaColor, DifmaColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexDMAModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexDMAModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// DMI (7).
class QVTechIndexDMIModel : public QVTechIndexBaseModel {
    // Two periods serve four lines, so they are not numbered per line as in VOL. In the usual
    // definition PDI and MDI are the rising and falling directional lines, and ADX measures how
    // far they lie apart.
    QV_TECH_INT(periodN, PeriodN)
    QV_TECH_INT(periodM, PeriodM)
    QV_TECH_SWITCH(havePDI, HavePDI)
    QV_TECH_COLOUR(pdiColor, PdiColor)
    QV_TECH_SWITCH(haveMDI, HaveMDI)
    QV_TECH_COLOUR(mdiColor, MdiColor)
    QV_TECH_SWITCH(haveADX, HaveADX)
    QV_TECH_COLOUR(adxColor, AdxColor)
    QV_TECH_SWITCH(haveADXR, HaveADXR)
    QV_TECH_COLOUR(adxrColor, AdxrColor)
public:
    // Returns a new object at each call, so a caller may change the result without affecting other
    // defaults. Static and typed to this class, it is not reachable through a base pointer.
    static std::shared_ptr<QVTechIndexDMIModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexDMIModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexDMIModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// VOLV (8).
class QVTechIndexVOLVModel : public QVTechIndexBaseModel {
    // Shares the names of its three averages with the VOL model, but the volume switch is
    // haveVOLTDX. Code that works by field name cannot use haveVOL for both models.
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_INT(movingAvgPeriod3, MovingAvgPeriod3)
    QV_TECH_SWITCH(haveMAVOL1, HaveMAVOL1)
    QV_TECH_SWITCH(haveMAVOL2, HaveMAVOL2)
    QV_TECH_SWITCH(haveMAVOL3, HaveMAVOL3)
    QV_TECH_SWITCH(haveVOLTDX, HaveVOLTDX)
    QV_TECH_COLOUR(mavol1Color, Mavol1Color)
    QV_TECH_COLOUR(mavol2Color, Mavol2Color)
    QV_TECH_COLOUR(mavol3Color, Mavol3Color)
    QV_TECH_COLOUR(volTdxColor, VolTdxColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexVOLVModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexVOLVModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// EMV (9).
class QVTechIndexEMVModel : public QVTechIndexBaseModel {
    // The periods are numbered while the lines are named, so the number of a period does not lead
    // to a switch name the way it does in VOL.
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_SWITCH(haveEMV, HaveEMV)
    QV_TECH_SWITCH(haveEMVA, HaveEMVA)
    QV_TECH_COLOUR(emvColor, EmvColor)
    QV_TECH_COLOUR(emvaColor, EmvaColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexEMVModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexEMVModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// WR (10).
class QVTechIndexWRModel : public QVTechIndexBaseModel {
    // countPeriod1 belongs with haveWR1 and wr1Color, countPeriod2 with the second line. The
    // levels use the plain integer macro, without the hand-written getters that give the RSI model
    // its 80 and 20.
    QV_TECH_INT(countPeriod1, CountPeriod1)
    QV_TECH_INT(countPeriod2, CountPeriod2)
    QV_TECH_INT(upperValue, UpperValue)
    QV_TECH_INT(lowerValue, LowerValue)
    QV_TECH_SWITCH(haveWR1, HaveWR1)
    QV_TECH_SWITCH(haveWR2, HaveWR2)
    QV_TECH_COLOUR(wr1Color, Wr1Color)
    QV_TECH_COLOUR(wr2Color, Wr2Color)
public:
    QString className() const override { return QStringLiteral("QVTechIndexWRModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexWRModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// MTM (11).
class QVTechIndexMTMModel : public QVTechIndexBaseModel {
    // countPeriod is the distance of the momentum and movingAveragePeriod the window of its
    // average, as the indicator is usually defined: a close of 12 against 10 countPeriod bars
    // earlier gives 2.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_INT(movingAveragePeriod, MovingAveragePeriod)
    QV_TECH_SWITCH(haveMTM, HaveMTM)
    QV_TECH_SWITCH(haveMTMMA, HaveMTMMA)
    QV_TECH_COLOUR(mtmColor, MtmColor)
    QV_TECH_COLOUR(mtmmaColor, MtmmaColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexMTMModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexMTMModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// OBV (12).
class QVTechIndexOBVModel : public QVTechIndexBaseModel {
    // OBV is by its usual definition a running total without a window, which leaves countPeriod
    // for the average line. That line is named MAOBV, with the prefix in front, unlike MTMMA or
    // PSYMA.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_SWITCH(haveOBV, HaveOBV)
    QV_TECH_SWITCH(haveMAOBV, HaveMAOBV)
    QV_TECH_COLOUR(obvColor, ObvColor)
    QV_TECH_COLOUR(maobvColor, MaobvColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexOBVModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexOBVModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// PSY (13).
class QVTechIndexPSYModel : public QVTechIndexBaseModel {
    // PSY is usually the share of rising bars in the window: 9 rising bars out of 12 give 75.
    // movingAveragePeriod then smooths that line into PSYMA.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_INT(movingAveragePeriod, MovingAveragePeriod)
    QV_TECH_SWITCH(havePSY, HavePSY)
    QV_TECH_SWITCH(havePSYMA, HavePSYMA)
    QV_TECH_COLOUR(psyColor, PsyColor)
    QV_TECH_COLOUR(psymaColor, PsymaColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexPSYModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexPSYModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// VR (14).
class QVTechIndexVRModel : public QVTechIndexBaseModel {
    // Has the same shape as the MTM and PSY models: a window, an average period, and a switch and
    // colour for the line and for its average. The field names differ, so the classes cannot stand
    // in for each other.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_INT(movingAveragePeriod, MovingAveragePeriod)
    QV_TECH_SWITCH(haveVR, HaveVR)
    QV_TECH_SWITCH(haveVRMA, HaveVRMA)
    QV_TECH_COLOUR(vrColor, VrColor)
    QV_TECH_COLOUR(vrmaColor, VrmaColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexVRModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexVRModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// HSL (15).
class QVTechIndexHSLModel : public QVTechIndexBaseModel {
    // Has no calculation parameter; a user can only show, hide or recolour the line.
    QV_TECH_SWITCH(haveHSL, HaveHSL)
    QV_TECH_COLOUR(hslColor, HslColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexHSLModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexHSLModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// SYL (16).
class QVTechIndexSYLModel : public QVTechIndexBaseModel {
    // The own line comes first and the industry line second. The colour of the second doubles as
    // the mark by which afterDecode recognises a complete archive.
    QV_TECH_SWITCH(haveSYL, HaveSYL)
    QV_TECH_COLOUR(sylColor, SylColor)
    QV_TECH_SWITCH(haveIndustrySYL, HaveIndustrySYL)
    QV_TECH_COLOUR(industrySYLColor, IndustrySYLColor)
public:
    // Also the source of the values afterDecode fills in, so changing this default changes what
    // older archives turn into, not just what new models start with.
    static std::shared_ptr<QVTechIndexSYLModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexSYLModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexSYLModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
    // Receives the decoded entries and acts only if the industry colour is absent; otherwise the
    // model is left as decoded.
    void afterDecode(const QJsonObject& entries) override;
};

// SJL (17).
class QVTechIndexSJLModel : public QVTechIndexBaseModel {
    // Built like the SYL model, yet the field names carry SJL throughout, so the archive entries
    // of the two models do not mix.
    QV_TECH_SWITCH(haveSJL, HaveSJL)
    QV_TECH_COLOUR(sjlColor, SjlColor)
    QV_TECH_SWITCH(haveIndustrySJL, HaveIndustrySJL)
    QV_TECH_COLOUR(industrySJLColor, IndustrySJLColor)
public:
    static std::shared_ptr<QVTechIndexSJLModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexSJLModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexSJLModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
    // Works on this object's own members and replaces four fields at most.
    void afterDecode(const QJsonObject& entries) override;
};

// SXL (18).
class QVTechIndexSXLModel : public QVTechIndexBaseModel {
    // The own and the industry line can be switched separately; both are on in the default.
    QV_TECH_SWITCH(haveSXL, HaveSXL)
    QV_TECH_COLOUR(sxlColor, SxlColor)
    QV_TECH_SWITCH(haveIndustrySXL, HaveIndustrySXL)
    QV_TECH_COLOUR(industrySXLColor, IndustrySXLColor)
public:
    static std::shared_ptr<QVTechIndexSXLModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexSXLModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexSXLModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
    // The three ratio models each have their own override because the key and the members differ,
    // so a change to the rule has to be made in all three.
    void afterDecode(const QJsonObject& entries) override;
};

// ATR (19).
class QVTechIndexATRModel : public QVTechIndexBaseModel {
    // The true range is taken bar by bar, so periodN concerns only the averaged line. ATRColor
    // starts with capitals, unlike trColor, and its setter is setATRColor.
    QV_TECH_INT(periodN, PeriodN)
    QV_TECH_SWITCH(haveTR, HaveTR)
    QV_TECH_COLOUR(trColor, TrColor)
    QV_TECH_SWITCH(haveATR, HaveATR)
    QV_TECH_COLOUR(ATRColor, ATRColor)
public:
    static std::shared_ptr<QVTechIndexATRModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexATRModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexATRModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// HV (20).
class QVTechIndexHVModel : public QVTechIndexBaseModel {
    // The only numeric setting is the window, 20 in the default. HVColor keeps its capitals in
    // getter and setter.
    QV_TECH_INT(periodN, PeriodN)
    QV_TECH_SWITCH(haveHV, HaveHV)
    QV_TECH_COLOUR(HVColor, HVColor)
public:
    static std::shared_ptr<QVTechIndexHVModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexHVModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexHVModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// IV (21).
class QVTechIndexIVModel : public QVTechIndexBaseModel {
    // No window here, unlike the HV model, so the two classes are not interchangeable even though
    // both have one line.
    QV_TECH_SWITCH(haveIV, HaveIV)
    QV_TECH_COLOUR(IVColor, IVColor)
public:
    static std::shared_ptr<QVTechIndexIVModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexIVModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexIVModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// MA (1000).
class QVTechIndexMAModel : public QVTechIndexBaseModel {
    // Line n uses movingAvgPeriod n, haveMA n and ma n Color, matching line(n) of MAItem. An
    // eighth line would need all three fields, entries in ownFields and a wider range in
    // MAItem::line.
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_INT(movingAvgPeriod3, MovingAvgPeriod3)
    QV_TECH_INT(movingAvgPeriod4, MovingAvgPeriod4)
    QV_TECH_INT(movingAvgPeriod5, MovingAvgPeriod5)
    QV_TECH_INT(movingAvgPeriod6, MovingAvgPeriod6)
    QV_TECH_INT(movingAvgPeriod7, MovingAvgPeriod7)
    QV_TECH_SWITCH(haveMA1, HaveMA1)
    QV_TECH_SWITCH(haveMA2, HaveMA2)
    QV_TECH_SWITCH(haveMA3, HaveMA3)
    QV_TECH_SWITCH(haveMA4, HaveMA4)
    QV_TECH_SWITCH(haveMA5, HaveMA5)
    QV_TECH_SWITCH(haveMA6, HaveMA6)
    QV_TECH_SWITCH(haveMA7, HaveMA7)
    QV_TECH_COLOUR(ma1Color, Ma1Color)
    QV_TECH_COLOUR(ma2Color, Ma2Color)
    QV_TECH_COLOUR(ma3Color, Ma3Color)
    QV_TECH_COLOUR(ma4Color, Ma4Color)
    QV_TECH_COLOUR(ma5Color, Ma5Color)
    QV_TECH_COLOUR(ma6Color, Ma6Color)
    QV_TECH_COLOUR(ma7Color, Ma7Color)
public:
    QString className() const override { return QStringLiteral("QVTechIndexMAModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexMAModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// EMA (1001).
class QVTechIndexEMAModel : public QVTechIndexBaseModel {
    // Periods have the same names as in the MA model, but each model holds its own copies, so
    // changing an MA period leaves the EMA period as it was.
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_INT(movingAvgPeriod3, MovingAvgPeriod3)
    QV_TECH_INT(movingAvgPeriod4, MovingAvgPeriod4)
    QV_TECH_INT(movingAvgPeriod5, MovingAvgPeriod5)
    QV_TECH_INT(movingAvgPeriod6, MovingAvgPeriod6)
    QV_TECH_INT(movingAvgPeriod7, MovingAvgPeriod7)
    QV_TECH_SWITCH(haveEMA1, HaveEMA1)
    QV_TECH_SWITCH(haveEMA2, HaveEMA2)
    QV_TECH_SWITCH(haveEMA3, HaveEMA3)
    QV_TECH_SWITCH(haveEMA4, HaveEMA4)
    QV_TECH_SWITCH(haveEMA5, HaveEMA5)
    QV_TECH_SWITCH(haveEMA6, HaveEMA6)
    QV_TECH_SWITCH(haveEMA7, HaveEMA7)
    QV_TECH_COLOUR(ema1Color, Ema1Color)
    QV_TECH_COLOUR(ema2Color, Ema2Color)
    QV_TECH_COLOUR(ema3Color, Ema3Color)
    QV_TECH_COLOUR(ema4Color, Ema4Color)
    QV_TECH_COLOUR(ema5Color, Ema5Color)
    QV_TECH_COLOUR(ema6Color, Ema6Color)
    QV_TECH_COLOUR(ema7Color, Ema7Color)
public:
    QString className() const override { return QStringLiteral("QVTechIndexEMAModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexEMAModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// BOLL (1002).
class QVTechIndexBOLLModel : public QVTechIndexBaseModel {
    // countPeriod is the window of the middle line, and stdMultiple the number of standard
    // deviations between it and each band. With a middle of 100, a deviation of 3 and a multiple
    // of 2, the bands are 106 and 94. As an integer field it cannot hold 2.5.
    QV_TECH_INT(countPeriod, CountPeriod)
    QV_TECH_INT(stdMultiple, StdMultiple)
    QV_TECH_SWITCH(haveMID, HaveMID)
    QV_TECH_SWITCH(haveUPPER, HaveUPPER)
    QV_TECH_SWITCH(haveLOWER, HaveLOWER)
    QV_TECH_COLOUR(midColor, MidColor)
    QV_TECH_COLOUR(upperColor, UpperColor)
    QV_TECH_COLOUR(lowerColor, LowerColor)
public:
    QString className() const override { return QStringLiteral("QVTechIndexBOLLModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexBOLLModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// SAR (1003).
class QVTechIndexSARModel : public QVTechIndexBaseModel {
    // The one switch and the one colour cover the whole indicator; the other three fields are
    // numbers for the calculation. INCSize keeps its capitals, so its setter is setINCSize.
    QV_TECH_SWITCH(haveSar, HaveSar)
    QV_TECH_INT(sarPeriodN, SarPeriodN)
    QV_TECH_COLOUR(sarColor, SarColor)
    QV_TECH_INT(INCSize, INCSize)
    QV_TECH_INT(limit, Limit)
public:
    // Gives the period 4, the step 2 and the limit 20, with the fixed colour instead of one from
    // the colour configuration.
    static std::shared_ptr<QVTechIndexSARModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexSARModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexSARModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// VWAP (1004).
class QVTechIndexVWAPModel : public QVTechIndexBaseModel {
    // Only a switch and a colour: the average has no window that could be set here.
    QV_TECH_SWITCH(haveVWAP, HaveVWAP)
    QV_TECH_COLOUR(vwapColor, VwapColor)
public:
    static std::shared_ptr<QVTechIndexVWAPModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexVWAPModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexVWAPModel>(*this); }

protected:
    QList<FieldSlot> ownFields() override;
};

// BBI (1005).
class QVTechIndexBBIModel : public QVTechIndexBaseModel {
    // One line made from several averages. haveBBI and bbiColor concern the line, whereas the
    // seven periods and switches concern the averages, which is why those have no colours of their
    // own, unlike in the MA model.
    QV_TECH_SWITCH(haveBBI, HaveBBI)
    QV_TECH_COLOUR(bbiColor, BbiColor)
    QV_TECH_INT(movingAvgPeriod1, MovingAvgPeriod1)
    QV_TECH_INT(movingAvgPeriod2, MovingAvgPeriod2)
    QV_TECH_INT(movingAvgPeriod3, MovingAvgPeriod3)
    QV_TECH_INT(movingAvgPeriod4, MovingAvgPeriod4)
    QV_TECH_INT(movingAvgPeriod5, MovingAvgPeriod5)
    QV_TECH_INT(movingAvgPeriod6, MovingAvgPeriod6)
    QV_TECH_INT(movingAvgPeriod7, MovingAvgPeriod7)
    QV_TECH_SWITCH(haveMA1, HaveMA1)
    QV_TECH_SWITCH(haveMA2, HaveMA2)
    QV_TECH_SWITCH(haveMA3, HaveMA3)
    QV_TECH_SWITCH(haveMA4, HaveMA4)
    QV_TECH_SWITCH(haveMA5, HaveMA5)
    QV_TECH_SWITCH(haveMA6, HaveMA6)
    QV_TECH_SWITCH(haveMA7, HaveMA7)
public:
    // Sets the seven periods and switches by field name, so the numbered names above must remain
    // as they are or be changed in both places.
    static std::shared_ptr<QVTechIndexBBIModel> defaultTechIdxModel();
    QString className() const override { return QStringLiteral("QVTechIndexBBIModel"); }
    std::shared_ptr<QVTechIndexBaseModel> copy() const override { return std::make_shared<QVTechIndexBBIModel>(*this); }

protected:
    // The line's own switch and colour come first and the fourteen numbered fields after them, as
    // declared above.
    QList<FieldSlot> ownFields() override;
};
namespace qv {

// Indicator line colour n (1 yellow, 2 blue, 3 pink, 4 turquoise, 5 cyan, 6 purple, 7 orange) as
// the colour configuration holds it now; an invalid colour for another n.
QColor techIndexColour(int n);
// The colour of the SAR, VWAP and BBI defaults ("F5A623").
QColor techIndexFixedColour();
// The help text key of an indicator name ("MACD" -> "MACD指数平滑移动平均线\n..."); "" for
// another name.
QString techIndexHelpText(const QString& name);

} // namespace qv
