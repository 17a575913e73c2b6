<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="瑞曦证券">
        <source>瑞曦证券</source>
        <translation>瑞曦證券</translation>
    </message>
    <message id="成交量均线">
        <source>成交量均线</source>
        <translation>成交量均線</translation>
    </message>
    <message id="指数平滑移动均线">
        <source>指数平滑移动均线</source>
        <translation>指數平滑移動均線</translation>
    </message>
    <message id="随机指标">
        <source>随机指标</source>
        <translation>隨機指標</translation>
    </message>
    <message id="相对强弱指标">
        <source>相对强弱指标</source>
        <translation>相對強弱指標</translation>
    </message>
    <message id="情绪指标">
        <source>情绪指标</source>
        <translation>情緒指標</translation>
    </message>
    <message id="商品通道指标">
        <source>商品通道指标</source>
        <translation>商品通道指標</translation>
    </message>
    <message id="平均差">
        <source>平均差</source>
        <translation>平均差</translation>
    </message>
    <message id="趋向指标">
        <source>趋向指标</source>
        <translation>趨向指標</translation>
    </message>
    <message id="虚拟成交量">
        <source>虚拟成交量</source>
        <translation>虛擬成交量</translation>
    </message>
    <message id="简易波动指标">
        <source>简易波动指标</source>
        <translation>簡易波動指標</translation>
    </message>
    <message id="威廉指标">
        <source>威廉指标</source>
        <translation>威廉指標</translation>
    </message>
    <message id="动量指标">
        <source>动量指标</source>
        <translation>動量指標</translation>
    </message>
    <message id="能量潮">
        <source>能量潮</source>
        <translation>能量潮</translation>
    </message>
    <message id="心理指标">
        <source>心理指标</source>
        <translation>心理指標</translation>
    </message>
    <message id="容量指标">
        <source>容量指标</source>
        <translation>容量指標</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>換手率</translation>
    </message>
    <message id="市盈率ᵀᵀᴹ">
        <source>市盈率ᵀᵀᴹ</source>
        <translation>市盈率ᵀᵀᴹ</translation>
    </message>
    <message id="市净率MRQ">
        <source>市净率MRQ</source>
        <translation>市淨率MRQ</translation>
    </message>
    <message id="市销率ᵀᵀᴹ">
        <source>市销率ᵀᵀᴹ</source>
        <translation>市銷率ᵀᵀᴹ</translation>
    </message>
    <message id="真实波幅">
        <source>真实波幅</source>
        <translation>真實波幅</translation>
    </message>
    <message id="历史波动率">
        <source>历史波动率</source>
        <translation>歷史波動率</translation>
    </message>
    <message id="隐含波动率">
        <source>隐含波动率</source>
        <translation>隱含波動率</translation>
    </message>
    <message id="移动平均线">
        <source>移动平均线</source>
        <translation>移動平均線</translation>
    </message>
    <message id="布林线">
        <source>布林线</source>
        <translation>布林線</translation>
    </message>
    <message id="平滑移动平均线">
        <source>平滑移动平均线</source>
        <translation>平滑移動平均線</translation>
    </message>
    <message id="停损转向指标">
        <source>停损转向指标</source>
        <translation>停損轉向指標</translation>
    </message>
    <message id="成交量加权平均价">
        <source>成交量加权平均价</source>
        <translation>成交量加權平均價</translation>
    </message>
    <message id="多空指数">
        <source>多空指数</source>
        <translation>多空指數</translation>
    </message>
    <message id="筹码">
        <source>筹码</source>
        <translation>籌碼</translation>
    </message>
    <message id="指标">
        <source>指标</source>
        <translation>指標</translation>
    </message>
    <message id="港股涨幅排名">
        <source>港股涨幅排名</source>
        <translation>港股漲幅排名</translation>
    </message>
    <message id="港主板涨幅排名">
        <source>港主板涨幅排名</source>
        <translation>港主板漲幅排名</translation>
    </message>
    <message id="港创业板涨幅排名">
        <source>港创业板涨幅排名</source>
        <translation>港創業板漲幅排名</translation>
    </message>
    <message id="美股涨幅排名">
        <source>美股涨幅排名</source>
        <translation>美股漲幅排名</translation>
    </message>
    <message id="纽交所涨幅排名">
        <source>纽交所涨幅排名</source>
        <translation>紐交所漲幅排名</translation>
    </message>
    <message id="纳斯达克涨幅排名">
        <source>纳斯达克涨幅排名</source>
        <translation>納斯達克漲幅排名</translation>
    </message>
    <message id="美交所涨幅排名">
        <source>美交所涨幅排名</source>
        <translation>美交所漲幅排名</translation>
    </message>
    <message id="美中概股涨幅排名">
        <source>美中概股涨幅排名</source>
        <translation>美中概股漲幅排名</translation>
    </message>
    <message id="沪深A股涨幅排名">
        <source>沪深A股涨幅排名</source>
        <translation>滬深A股漲幅排名</translation>
    </message>
    <message id="沪主板涨幅排名">
        <source>沪主板涨幅排名</source>
        <translation>滬主板漲幅排名</translation>
    </message>
    <message id="深主板涨幅排名">
        <source>深主板涨幅排名</source>
        <translation>深主板漲幅排名</translation>
    </message>
    <message id="沪深创业板涨幅排名">
        <source>沪深创业板涨幅排名</source>
        <translation>滬深創業板漲幅排名</translation>
    </message>
    <message id="港行业涨幅排名">
        <source>港行业涨幅排名</source>
        <translation>港行業漲幅排名</translation>
    </message>
    <message id="港概念涨幅排名">
        <source>港概念涨幅排名</source>
        <translation>港概念漲幅排名</translation>
    </message>
    <message id="美行业涨幅排名">
        <source>美行业涨幅排名</source>
        <translation>美行業漲幅排名</translation>
    </message>
    <message id="美概念涨幅排名">
        <source>美概念涨幅排名</source>
        <translation>美概念漲幅排名</translation>
    </message>
    <message id="功能">
        <source>功能</source>
        <translation>功能</translation>
    </message>
    <message id="全部指数">
        <source>全部指数</source>
        <translation>全部指數</translation>
    </message>
    <message id="国企指数">
        <source>国企指数</source>
        <translation>國企指數</translation>
    </message>
    <message id="红筹指数">
        <source>红筹指数</source>
        <translation>紅籌指數</translation>
    </message>
    <message id="道琼斯">
        <source>道琼斯</source>
        <translation>道瓊斯</translation>
    </message>
    <message id="上证50">
        <source>上证50</source>
        <translation>上證50</translation>
    </message>
    <message id="沪深300">
        <source>沪深300</source>
        <translation>滬深300</translation>
    </message>
    <message id="中证500">
        <source>中证500</source>
        <translation>中證500</translation>
    </message>
    <message id="科创50">
        <source>科创50</source>
        <translation>科創50</translation>
    </message>
</context>
</TS>
