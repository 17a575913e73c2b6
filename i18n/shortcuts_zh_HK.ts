<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="当前快捷键无法使用，因为它已用作菜单项“%1”的快捷键.">
        <source>当前快捷键无法使用，因为它已用作菜单项“%1”的快捷键.</source>
        <translation>當前快捷鍵無法使用，因為它已用作菜單項「%1」的快捷鍵.</translation>
    </message>
    <message id="按键组合“%1”无法使用">
        <source>按键组合“%1”无法使用</source>
        <translation>按鍵組合「%1」無法使用</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message id="当前按键组合无法使用，因为它已经用作其他系统全局快捷键。&#10;如果您真的想使用这个按键组合，大部分系统全局快捷键能在“系统偏好设置”里的“键盘”和“鼠标”面板中重设。">
        <source>当前按键组合无法使用，因为它已经用作其他系统全局快捷键。
如果您真的想使用这个按键组合，大部分系统全局快捷键能在“系统偏好设置”里的“键盘”和“鼠标”面板中重设。</source>
        <translation>當前按鍵組合無法使用，因為它已經用作其他系統全局快捷鍵。
如果您真的想使用這個按鍵組合，大部分系統全局快捷鍵能在「系統偏好設定」裏的「鍵盤」和「滑鼠」面板中重設。</translation>
    </message>
    <message id="锁定/解锁交易">
        <source>锁定/解锁交易</source>
        <translation>鎖定/解鎖交易</translation>
    </message>
    <message id="打开/隐藏mini窗">
        <source>打开/隐藏mini窗</source>
        <translation>打開/隱藏mini窗</translation>
    </message>
    <message id="打开/隐藏列表窗">
        <source>打开/隐藏列表窗</source>
        <translation>打開/隱藏列表窗</translation>
    </message>
    <message id="分时成交明细">
        <source>分时成交明细</source>
        <translation>分時成交明細</translation>
    </message>
    <message id="恒生指数分时图">
        <source>恒生指数分时图</source>
        <translation>恒生指數分時圖</translation>
    </message>
    <message id="上证指数分时图">
        <source>上证指数分时图</source>
        <translation>上證指數分時圖</translation>
    </message>
    <message id="道琼斯指数分时图">
        <source>道琼斯指数分时图</source>
        <translation>道瓊斯指數分時圖</translation>
    </message>
    <message id="分时/日线切换">
        <source>分时/日线切换</source>
        <translation>分時/日線切換</translation>
    </message>
    <message id="自选列表">
        <source>自选列表</source>
        <translation>自選列表</translation>
    </message>
    <message id="K线周期切换">
        <source>K线周期切换</source>
        <translation>K線週期切換</translation>
    </message>
    <message id="F10资料">
        <source>F10资料</source>
        <translation>F10資料</translation>
    </message>
    <message id="添加自选">
        <source>添加自选</source>
        <translation>添加自選</translation>
    </message>
    <message id="删除自选">
        <source>删除自选</source>
        <translation>刪除自選</translation>
    </message>
    <message id="自选上移一位">
        <source>自选上移一位</source>
        <translation>自選上移一位</translation>
    </message>
    <message id="自选下移一位">
        <source>自选下移一位</source>
        <translation>自選下移一位</translation>
    </message>
    <message id="所属板块">
        <source>所属板块</source>
        <translation>所屬板塊</translation>
    </message>
    <message id="前复权">
        <source>前复权</source>
        <translation>前復權</translation>
    </message>
    <message id="后复权">
        <source>后复权</source>
        <translation>後復權</translation>
    </message>
    <message id="添加预警">
        <source>添加预警</source>
        <translation>添加預警</translation>
    </message>
    <message id="快捷交易">
        <source>快捷交易</source>
        <translation>快捷交易</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>買入</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>賣出</translation>
    </message>
    <message id="一键撤单">
        <source>一键撤单</source>
        <translation>一鍵撤單</translation>
    </message>
    <message id="价格输入框加">
        <source>价格输入框加</source>
        <translation>價格輸入框加</translation>
    </message>
    <message id="价格输入框减">
        <source>价格输入框减</source>
        <translation>價格輸入框減</translation>
    </message>
    <message id="数量输入框加">
        <source>数量输入框加</source>
        <translation>數量輸入框加</translation>
    </message>
    <message id="数量输入框减">
        <source>数量输入框减</source>
        <translation>數量輸入框減</translation>
    </message>
    <message id="填入现金可买全仓">
        <source>填入现金可买全仓</source>
        <translation>填入現金可買全倉</translation>
    </message>
    <message id="填入现金可买1/2">
        <source>填入现金可买1/2</source>
        <translation>填入現金可買1/2</translation>
    </message>
    <message id="填入现金可买1/3">
        <source>填入现金可买1/3</source>
        <translation>填入現金可買1/3</translation>
    </message>
    <message id="填入现金可买1/4">
        <source>填入现金可买1/4</source>
        <translation>填入現金可買1/4</translation>
    </message>
    <message id="填入融资可买全仓">
        <source>填入融资可买全仓</source>
        <translation>填入融資可買全倉</translation>
    </message>
    <message id="填入融资可买1/2">
        <source>填入融资可买1/2</source>
        <translation>填入融資可買1/2</translation>
    </message>
    <message id="填入融资可买1/3">
        <source>填入融资可买1/3</source>
        <translation>填入融資可買1/3</translation>
    </message>
    <message id="填入融资可买1/4">
        <source>填入融资可买1/4</source>
        <translation>填入融資可買1/4</translation>
    </message>
    <message id="填入最大可卖全仓">
        <source>填入最大可卖全仓</source>
        <translation>填入最大可賣全倉</translation>
    </message>
    <message id="填入最大可卖1/2">
        <source>填入最大可卖1/2</source>
        <translation>填入最大可賣1/2</translation>
    </message>
    <message id="填入最大可卖1/3">
        <source>填入最大可卖1/3</source>
        <translation>填入最大可賣1/3</translation>
    </message>
    <message id="填入最大可卖1/4">
        <source>填入最大可卖1/4</source>
        <translation>填入最大可賣1/4</translation>
    </message>
    <message id="订单价格增加一个价位">
        <source>订单价格增加一个价位</source>
        <translation>訂單價格增加一個價位</translation>
    </message>
    <message id="订单价格减少一个价位">
        <source>订单价格减少一个价位</source>
        <translation>訂單價格減少一個價位</translation>
    </message>
    <message id="快捷键">
        <source>快捷键</source>
        <translation>快捷鍵</translation>
    </message>
    <message id="由于网络原因,快捷键云同步失败,您可尝试">
        <source>由于网络原因,快捷键云同步失败,您可尝试</source>
        <translation>由於網絡原因,快捷鍵雲同步失敗,您可嘗試</translation>
    </message>
    <message id="再次同步">
        <source>再次同步</source>
        <translation>再次同步</translation>
    </message>
    <message id="功能说明">
        <source>功能说明</source>
        <translation>功能說明</translation>
    </message>
    <message id="恢复默认">
        <source>恢复默认</source>
        <translation>恢復默認</translation>
    </message>
    <message id="通用快捷键">
        <source>通用快捷键</source>
        <translation>通用快捷鍵</translation>
    </message>
    <message id="行情快捷键">
        <source>行情快捷键</source>
        <translation>行情快捷鍵</translation>
    </message>
    <message id="交易快捷键">
        <source>交易快捷键</source>
        <translation>交易快捷鍵</translation>
    </message>
    <message id="快捷键相冲突">
        <source>快捷键相冲突</source>
        <translation>快捷鍵相衝突</translation>
    </message>
    <message id="设置的快捷键与“%1”快捷键冲突，确认要替换吗？点击&quot;确定&quot;将替换冲突功能的快捷键并将冲突功能的快捷键重置为&quot;未设置&quot;状态。">
        <source>设置的快捷键与“%1”快捷键冲突，确认要替换吗？点击"确定"将替换冲突功能的快捷键并将冲突功能的快捷键重置为"未设置"状态。</source>
        <translation>設置的快捷鍵與「%1」快捷鍵衝突，確認要替換嗎？點擊"確定"將替換衝突功能的快捷鍵並將衝突功能的快捷鍵重置為"未設置"狀態。</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="恢复默认键位">
        <source>恢复默认键位</source>
        <translation>恢復默認鍵位</translation>
    </message>
    <message id="是否将所有的快捷键恢复成默认键位?">
        <source>是否将所有的快捷键恢复成默认键位?</source>
        <translation>是否將所有的快捷鍵恢復成默認鍵位?</translation>
    </message>
    <message id="快捷键云同步">
        <source>快捷键云同步</source>
        <translation>快捷鍵雲同步</translation>
    </message>
    <message id="同步成功">
        <source>同步成功</source>
        <translation>同步成功</translation>
    </message>
    <message id="同步失败">
        <source>同步失败</source>
        <translation>同步失敗</translation>
    </message>
    <message id="您可通过设置-快捷键设置自定义不同功能的快捷键">
        <source>您可通过设置-快捷键设置自定义不同功能的快捷键</source>
        <translation>您可通過設置-快捷鍵設置自定義不同功能的快捷鍵</translation>
    </message>
    <message id="功能键">
        <source>功能键</source>
        <translation>功能鍵</translation>
    </message>
    <message id="数字键">
        <source>数字键</source>
        <translation>數字鍵</translation>
    </message>
    <message id="Enter">
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message id="后退">
        <source>后退</source>
        <translation>後退</translation>
    </message>
    <message id="缩放K线">
        <source>缩放K线</source>
        <translation>縮放K線</translation>
    </message>
    <message id="移动十字星线">
        <source>移动十字星线</source>
        <translation>移動十字星線</translation>
    </message>
    <message id="上翻一屏">
        <source>上翻一屏</source>
        <translation>上翻一屏</translation>
    </message>
    <message id="下翻一屏">
        <source>下翻一屏</source>
        <translation>下翻一屏</translation>
    </message>
    <message id="多选">
        <source>多选</source>
        <translation>多選</translation>
    </message>
    <message id="连选">
        <source>连选</source>
        <translation>連選</translation>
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
    <message id="创业板涨幅排名">
        <source>创业板涨幅排名</source>
        <translation>創業板漲幅排名</translation>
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
    <message id="设置快捷键">
        <source>设置快捷键</source>
        <translation>設置快捷鍵</translation>
    </message>
    <message id="删除快捷键">
        <source>删除快捷键</source>
        <translation>刪除快捷鍵</translation>
    </message>
    <message id="还原快捷键">
        <source>还原快捷键</source>
        <translation>還原快捷鍵</translation>
    </message>
    <message id="键入新快捷键">
        <source>键入新快捷键</source>
        <translation>鍵入新快捷鍵</translation>
    </message>
    <message id="记录快捷键">
        <source>记录快捷键</source>
        <translation>記錄快捷鍵</translation>
    </message>
    <message id="点击记录新快捷键">
        <source>点击记录新快捷键</source>
        <translation>點擊記錄新快捷鍵</translation>
    </message>
</context>
</TS>
