<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="瑞曦证券">
        <source>瑞曦证券</source>
        <translation>Ruixi Securities</translation>
    </message>
    <message id="成交量均线">
        <source>成交量均线</source>
        <translation>Volume Moving Average</translation>
    </message>
    <message id="指数平滑移动均线">
        <source>指数平滑移动均线</source>
        <translation>MACD</translation>
    </message>
    <message id="随机指标">
        <source>随机指标</source>
        <translation>Stochastic Oscillator (KDJ)</translation>
    </message>
    <message id="相对强弱指标">
        <source>相对强弱指标</source>
        <translation>Relative Strength Index</translation>
    </message>
    <message id="情绪指标">
        <source>情绪指标</source>
        <translation>Sentiment Indicator (ARBR)</translation>
    </message>
    <message id="商品通道指标">
        <source>商品通道指标</source>
        <translation>Commodity Channel Index</translation>
    </message>
    <message id="平均差">
        <source>平均差</source>
        <translation>Difference of Moving Averages</translation>
    </message>
    <message id="趋向指标">
        <source>趋向指标</source>
        <translation>Directional Movement Index</translation>
    </message>
    <message id="虚拟成交量">
        <source>虚拟成交量</source>
        <translation>Virtual Volume</translation>
    </message>
    <message id="简易波动指标">
        <source>简易波动指标</source>
        <translation>Ease of Movement</translation>
    </message>
    <message id="威廉指标">
        <source>威廉指标</source>
        <translation>Williams %R</translation>
    </message>
    <message id="动量指标">
        <source>动量指标</source>
        <translation>Momentum</translation>
    </message>
    <message id="能量潮">
        <source>能量潮</source>
        <translation>On-Balance Volume</translation>
    </message>
    <message id="心理指标">
        <source>心理指标</source>
        <translation>Psychological Line</translation>
    </message>
    <message id="容量指标">
        <source>容量指标</source>
        <translation>Volume Ratio</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>T/O Rate</translation>
    </message>
    <message id="市盈率ᵀᵀᴹ">
        <source>市盈率ᵀᵀᴹ</source>
        <translation>P/E ᵀᵀᴹ</translation>
    </message>
    <message id="市净率MRQ">
        <source>市净率MRQ</source>
        <translation>P/B MRQ</translation>
    </message>
    <message id="市销率ᵀᵀᴹ">
        <source>市销率ᵀᵀᴹ</source>
        <translation>P/S ᵀᵀᴹ</translation>
    </message>
    <message id="真实波幅">
        <source>真实波幅</source>
        <translation>Average True Range</translation>
    </message>
    <message id="历史波动率">
        <source>历史波动率</source>
        <translation>Historical Volatility</translation>
    </message>
    <message id="隐含波动率">
        <source>隐含波动率</source>
        <translation>Implied Volatility</translation>
    </message>
    <message id="移动平均线">
        <source>移动平均线</source>
        <translation>Moving Average</translation>
    </message>
    <message id="布林线">
        <source>布林线</source>
        <translation>Bollinger Bands</translation>
    </message>
    <message id="平滑移动平均线">
        <source>平滑移动平均线</source>
        <translation>Exponential Moving Average</translation>
    </message>
    <message id="停损转向指标">
        <source>停损转向指标</source>
        <translation>Parabolic SAR</translation>
    </message>
    <message id="成交量加权平均价">
        <source>成交量加权平均价</source>
        <translation>Volume-Weighted Average Price</translation>
    </message>
    <message id="多空指数">
        <source>多空指数</source>
        <translation>Bull and Bear Index</translation>
    </message>
    <message id="筹码">
        <source>筹码</source>
        <translation>Chip Distribution</translation>
    </message>
    <message id="指标">
        <source>指标</source>
        <translation>Indicator</translation>
    </message>
    <message id="港股涨幅排名">
        <source>港股涨幅排名</source>
        <translation>HK Top Gainers</translation>
    </message>
    <message id="港主板涨幅排名">
        <source>港主板涨幅排名</source>
        <translation>HK Main Board Top Gainers</translation>
    </message>
    <message id="港创业板涨幅排名">
        <source>港创业板涨幅排名</source>
        <translation>HK GEM Top Gainers</translation>
    </message>
    <message id="美股涨幅排名">
        <source>美股涨幅排名</source>
        <translation>US Top Gainers</translation>
    </message>
    <message id="纽交所涨幅排名">
        <source>纽交所涨幅排名</source>
        <translation>NYSE Top Gainers</translation>
    </message>
    <message id="纳斯达克涨幅排名">
        <source>纳斯达克涨幅排名</source>
        <translation>NASDAQ Top Gainers</translation>
    </message>
    <message id="美交所涨幅排名">
        <source>美交所涨幅排名</source>
        <translation>NYSE American Top Gainers</translation>
    </message>
    <message id="美中概股涨幅排名">
        <source>美中概股涨幅排名</source>
        <translation>US-Listed China Concept Top Gainers</translation>
    </message>
    <message id="沪深A股涨幅排名">
        <source>沪深A股涨幅排名</source>
        <translation>China A-Share Top Gainers</translation>
    </message>
    <message id="沪主板涨幅排名">
        <source>沪主板涨幅排名</source>
        <translation>Shanghai Main Board Top Gainers</translation>
    </message>
    <message id="深主板涨幅排名">
        <source>深主板涨幅排名</source>
        <translation>Shenzhen Main Board Top Gainers</translation>
    </message>
    <message id="沪深创业板涨幅排名">
        <source>沪深创业板涨幅排名</source>
        <translation>ChiNext Top Gainers</translation>
    </message>
    <message id="港行业涨幅排名">
        <source>港行业涨幅排名</source>
        <translation>HK Industry Top Gainers</translation>
    </message>
    <message id="港概念涨幅排名">
        <source>港概念涨幅排名</source>
        <translation>HK Concept Top Gainers</translation>
    </message>
    <message id="美行业涨幅排名">
        <source>美行业涨幅排名</source>
        <translation>US Industry Top Gainers</translation>
    </message>
    <message id="美概念涨幅排名">
        <source>美概念涨幅排名</source>
        <translation>US Concept Top Gainers</translation>
    </message>
    <message id="功能">
        <source>功能</source>
        <translation>Function</translation>
    </message>
    <message id="全部指数">
        <source>全部指数</source>
        <translation>All Indices</translation>
    </message>
    <message id="国企指数">
        <source>国企指数</source>
        <translation>HS China Enterprises Index</translation>
    </message>
    <message id="红筹指数">
        <source>红筹指数</source>
        <translation>HS China-Affiliated Corporations Index</translation>
    </message>
    <message id="道琼斯">
        <source>道琼斯</source>
        <translation>Dow Jones</translation>
    </message>
    <message id="上证50">
        <source>上证50</source>
        <translation>SSE 50</translation>
    </message>
    <message id="沪深300">
        <source>沪深300</source>
        <translation>CSI 300</translation>
    </message>
    <message id="中证500">
        <source>中证500</source>
        <translation>CSI 500</translation>
    </message>
    <message id="科创50">
        <source>科创50</source>
        <translation>STAR 50</translation>
    </message>
</context>
</TS>
