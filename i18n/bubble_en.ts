<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="1周涨幅">
        <source>1周涨幅</source>
        <translation>1 week</translation>
    </message>
    <message id="1年涨幅">
        <source>1年涨幅</source>
        <translation>1 year</translation>
    </message>
    <message id="1月涨幅">
        <source>1月涨幅</source>
        <translation>1 month</translation>
    </message>
    <message id="3日平均换手率">
        <source>3日平均换手率</source>
        <translation>3-day turnover rate</translation>
    </message>
    <message id="3月涨幅">
        <source>3月涨幅</source>
        <translation>3 months</translation>
    </message>
    <message id="6月涨幅">
        <source>6月涨幅</source>
        <translation>6 months</translation>
    </message>
    <message id="Beta值">
        <source>Beta值</source>
        <translation>Beta</translation>
    </message>
    <message id="PEG">
        <source>PEG</source>
        <translation>PEG</translation>
    </message>
    <message id="主营毛利率">
        <source>主营毛利率</source>
        <translation>Gross margin</translation>
    </message>
    <message id="亏损">
        <source>亏损</source>
        <translation>Loss</translation>
    </message>
    <message id="今年涨幅">
        <source>今年涨幅</source>
        <translation>Year to date</translation>
    </message>
    <message id="今日涨幅">
        <source>今日涨幅</source>
        <translation>Today</translation>
    </message>
    <message id="价内价外">
        <source>价内价外</source>
        <translation>Moneyness</translation>
    </message>
    <message id="净利润增长率">
        <source>净利润增长率</source>
        <translation>Profit growth</translation>
    </message>
    <message id="净资产收益率">
        <source>净资产收益率</source>
        <translation>ROE</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message id="发行人">
        <source>发行人</source>
        <translation>Issuer</translation>
    </message>
    <message id="大小">
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message id="对冲值">
        <source>对冲值</source>
        <translation>Delta</translation>
    </message>
    <message id="市值">
        <source>市值</source>
        <translation>Market cap</translation>
    </message>
    <message id="市净率MRQ">
        <source>市净率MRQ</source>
        <translation>P/B MRQ</translation>
    </message>
    <message id="市盈率ᵀᵀᴹ">
        <source>市盈率ᵀᵀᴹ</source>
        <translation>P/E TTM</translation>
    </message>
    <message id="引伸波幅">
        <source>引伸波幅</source>
        <translation>Implied vol.</translation>
    </message>
    <message id="总市值">
        <source>总市值</source>
        <translation>Market cap</translation>
    </message>
    <message id="总资产收益率">
        <source>总资产收益率</source>
        <translation>ROA</translation>
    </message>
    <message id="成交量">
        <source>成交量</source>
        <translation>Volume</translation>
    </message>
    <message id="成交额">
        <source>成交额</source>
        <translation>Turnover</translation>
    </message>
    <message id="打和点">
        <source>打和点</source>
        <translation>Break-even</translation>
    </message>
    <message id="振幅">
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>Turnover rate</translation>
    </message>
    <message id="收回价">
        <source>收回价</source>
        <translation>Call price</translation>
    </message>
    <message id="无变量">
        <source>无变量</source>
        <translation>None</translation>
    </message>
    <message id="有效杠杆">
        <source>有效杠杆</source>
        <translation>Eff. gearing</translation>
    </message>
    <message id="杠杆比率">
        <source>杠杆比率</source>
        <translation>Gearing</translation>
    </message>
    <message id="横坐标">
        <source>横坐标</source>
        <translation>X axis</translation>
    </message>
    <message id="流动比率">
        <source>流动比率</source>
        <translation>Current ratio</translation>
    </message>
    <message id="流通市值">
        <source>流通市值</source>
        <translation>Float cap</translation>
    </message>
    <message id="涨跌幅">
        <source>涨跌幅</source>
        <translation>Change %</translation>
    </message>
    <message id="溢价">
        <source>溢价</source>
        <translation>Premium</translation>
    </message>
    <message id="溢价负相关">
        <source>溢价负相关</source>
        <translation>Low premium</translation>
    </message>
    <message id="熊证">
        <source>熊证</source>
        <translation>Bear</translation>
    </message>
    <message id="牛证">
        <source>牛证</source>
        <translation>Bull</translation>
    </message>
    <message id="种类">
        <source>种类</source>
        <translation>Kind</translation>
    </message>
    <message id="纵坐标">
        <source>纵坐标</source>
        <translation>Y axis</translation>
    </message>
    <message id="组合">
        <source>组合</source>
        <translation>Plan</translation>
    </message>
    <message id="股息率ᵀᵀᴹ">
        <source>股息率ᵀᵀᴹ</source>
        <translation>Div. yield TTM</translation>
    </message>
    <message id="营收增长率">
        <source>营收增长率</source>
        <translation>Revenue growth</translation>
    </message>
    <message id="行使价">
        <source>行使价</source>
        <translation>Strike</translation>
    </message>
    <message id="街货占比">
        <source>街货占比</source>
        <translation>Street %</translation>
    </message>
    <message id="认沽">
        <source>认沽</source>
        <translation>Put</translation>
    </message>
    <message id="认购">
        <source>认购</source>
        <translation>Call</translation>
    </message>
    <message id="资产负债率">
        <source>资产负债率</source>
        <translation>Debt ratio</translation>
    </message>
    <message id="距收回价">
        <source>距收回价</source>
        <translation>To call price</translation>
    </message>
    <message id="速动比率">
        <source>速动比率</source>
        <translation>Quick ratio</translation>
    </message>
    <message id="销售净利率">
        <source>销售净利率</source>
        <translation>Net margin</translation>
    </message>
    <message id="颜色">
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
</context>
</TS>
