<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="1周涨幅">
        <source>1周涨幅</source>
        <translation>1週漲幅</translation>
    </message>
    <message id="1年涨幅">
        <source>1年涨幅</source>
        <translation>1年漲幅</translation>
    </message>
    <message id="1月涨幅">
        <source>1月涨幅</source>
        <translation>1月漲幅</translation>
    </message>
    <message id="3日平均换手率">
        <source>3日平均换手率</source>
        <translation>3日平均換手率</translation>
    </message>
    <message id="3月涨幅">
        <source>3月涨幅</source>
        <translation>3月漲幅</translation>
    </message>
    <message id="6月涨幅">
        <source>6月涨幅</source>
        <translation>6月漲幅</translation>
    </message>
    <message id="Beta值">
        <source>Beta值</source>
        <translation>Beta值</translation>
    </message>
    <message id="PEG">
        <source>PEG</source>
        <translation>PEG</translation>
    </message>
    <message id="主营毛利率">
        <source>主营毛利率</source>
        <translation>主營毛利率</translation>
    </message>
    <message id="亏损">
        <source>亏损</source>
        <translation>虧損</translation>
    </message>
    <message id="今年涨幅">
        <source>今年涨幅</source>
        <translation>今年漲幅</translation>
    </message>
    <message id="今日涨幅">
        <source>今日涨幅</source>
        <translation>今日漲幅</translation>
    </message>
    <message id="价内价外">
        <source>价内价外</source>
        <translation>價內價外</translation>
    </message>
    <message id="净利润增长率">
        <source>净利润增长率</source>
        <translation>淨利潤增長率</translation>
    </message>
    <message id="净资产收益率">
        <source>净资产收益率</source>
        <translation>淨資產收益率</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>到期日</translation>
    </message>
    <message id="发行人">
        <source>发行人</source>
        <translation>發行人</translation>
    </message>
    <message id="大小">
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message id="对冲值">
        <source>对冲值</source>
        <translation>對沖值</translation>
    </message>
    <message id="市值">
        <source>市值</source>
        <translation>市值</translation>
    </message>
    <message id="市净率MRQ">
        <source>市净率MRQ</source>
        <translation>市淨率MRQ</translation>
    </message>
    <message id="市盈率ᵀᵀᴹ">
        <source>市盈率ᵀᵀᴹ</source>
        <translation>市盈率ᵀᵀᴹ</translation>
    </message>
    <message id="引伸波幅">
        <source>引伸波幅</source>
        <translation>引伸波幅</translation>
    </message>
    <message id="总市值">
        <source>总市值</source>
        <translation>總市值</translation>
    </message>
    <message id="总资产收益率">
        <source>总资产收益率</source>
        <translation>總資產收益率</translation>
    </message>
    <message id="成交量">
        <source>成交量</source>
        <translation>成交量</translation>
    </message>
    <message id="成交额">
        <source>成交额</source>
        <translation>成交額</translation>
    </message>
    <message id="打和点">
        <source>打和点</source>
        <translation>打和點</translation>
    </message>
    <message id="振幅">
        <source>振幅</source>
        <translation>振幅</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>換手率</translation>
    </message>
    <message id="收回价">
        <source>收回价</source>
        <translation>收回價</translation>
    </message>
    <message id="无变量">
        <source>无变量</source>
        <translation>無變量</translation>
    </message>
    <message id="有效杠杆">
        <source>有效杠杆</source>
        <translation>有效槓桿</translation>
    </message>
    <message id="杠杆比率">
        <source>杠杆比率</source>
        <translation>槓桿比率</translation>
    </message>
    <message id="横坐标">
        <source>横坐标</source>
        <translation>橫坐標</translation>
    </message>
    <message id="流动比率">
        <source>流动比率</source>
        <translation>流動比率</translation>
    </message>
    <message id="流通市值">
        <source>流通市值</source>
        <translation>流通市值</translation>
    </message>
    <message id="涨跌幅">
        <source>涨跌幅</source>
        <translation>漲跌幅</translation>
    </message>
    <message id="溢价">
        <source>溢价</source>
        <translation>溢價</translation>
    </message>
    <message id="溢价负相关">
        <source>溢价负相关</source>
        <translation>溢價負相關</translation>
    </message>
    <message id="熊证">
        <source>熊证</source>
        <translation>熊證</translation>
    </message>
    <message id="牛证">
        <source>牛证</source>
        <translation>牛證</translation>
    </message>
    <message id="种类">
        <source>种类</source>
        <translation>種類</translation>
    </message>
    <message id="纵坐标">
        <source>纵坐标</source>
        <translation>縱坐標</translation>
    </message>
    <message id="组合">
        <source>组合</source>
        <translation>組合</translation>
    </message>
    <message id="股息率ᵀᵀᴹ">
        <source>股息率ᵀᵀᴹ</source>
        <translation>股息率ᵀᵀᴹ</translation>
    </message>
    <message id="营收增长率">
        <source>营收增长率</source>
        <translation>營收增長率</translation>
    </message>
    <message id="行使价">
        <source>行使价</source>
        <translation>行使價</translation>
    </message>
    <message id="街货占比">
        <source>街货占比</source>
        <translation>街貨佔比</translation>
    </message>
    <message id="认沽">
        <source>认沽</source>
        <translation>認沽</translation>
    </message>
    <message id="认购">
        <source>认购</source>
        <translation>認購</translation>
    </message>
    <message id="资产负债率">
        <source>资产负债率</source>
        <translation>資產負債率</translation>
    </message>
    <message id="距收回价">
        <source>距收回价</source>
        <translation>距收回價</translation>
    </message>
    <message id="速动比率">
        <source>速动比率</source>
        <translation>速動比率</translation>
    </message>
    <message id="销售净利率">
        <source>销售净利率</source>
        <translation>銷售淨利率</translation>
    </message>
    <message id="颜色">
        <source>颜色</source>
        <translation>顏色</translation>
    </message>
</context>
</TS>
